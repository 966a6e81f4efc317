import { describe, expect, it } from 'vitest';
import { archive_opening } from './archive_rules';

describe('archive_opening', () => {
  it.each([
    ['cloud', '42', 'editor', true, { kind: 'edit', to: '/games/online:42' }],
    ['cloud', '42', 'admin', false, { kind: 'edit', to: '/games/42' }],
    ['cloud', '42', 'reader', true, { kind: 'read' }],
    ['cloud', '42', null, true, { kind: 'read' }],
    ['tolvek', '42', 'admin', true, { kind: 'read' }],
    ['cloud', '4x2', 'editor', true, { kind: 'not_found' }],
    ['tolvek', '', null, false, { kind: 'not_found' }],
  ] as const)('%s %s as %s (local %s) → %j', (kind, gid, role, local, opening) => {
    expect(archive_opening(kind, gid, role, local)).toEqual(opening);
  });
});
