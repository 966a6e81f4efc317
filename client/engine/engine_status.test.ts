import { expect, test } from 'vitest';
import { merge_engine_status, read_engine_status } from './engine_status';

const local = { remote: false, engines: [], local: [{ id: '1', name: 'Komodo' }], external: [{ id: 'a', name: 'Mine', host: 'desk' }], host: 'desk' };

test.each([
  ['no cloud answer keeps the local one', local, null, local],
  [
    'the cloud adds its engines and the external ones of other computers',
    local,
    { remote: true, engines: ['sf', 'lc0'], external: [{ id: 'a', name: 'Mine', host: 'desk' }, { id: 'b', name: 'Far', host: 'office' }] },
    { ...local, remote: true, engines: ['sf', 'lc0'], external: [{ id: 'a', name: 'Mine', host: 'desk' }, { id: 'b', name: 'Far', host: 'office' }] },
  ],
  ['local server engines win', { remote: true, engines: ['sf'] }, { remote: true, engines: ['lc0'] }, { remote: true, engines: ['sf'], external: [] }],
])('%s', (_name, mine, cloud, merged) => expect(merge_engine_status(mine, cloud)).toEqual(merged));

test('the answer is read defensively', () => {
  expect(read_engine_status({ remote: false, engines: [], local: [], external: [] })).toEqual({ remote: false, engines: [], local: [], external: [] });
  expect(read_engine_status({ remote: 'yes', engines: ['sf', 3], local: [{ id: 1 }], host: 'h' })).toEqual({ remote: false, engines: ['sf'], local: [], external: [], host: 'h' });
  expect(read_engine_status('<html>')).toBeNull();
});
