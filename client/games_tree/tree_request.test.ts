import { expect, it } from 'vitest';
import { tree_request } from './tree_request';

it.each([
  [null, { collectionId: '12' }],
  ['', { collectionId: '12' }],
  ['5,9', { ids: ['5', '9'] }],
  [' 5, ,x,9 ', { ids: ['5', '9'] }],
  ['x', { collectionId: '12' }],
])('ids %j asks for %j', (ids, request) => {
  expect(tree_request('12', ids)).toEqual(request);
});
