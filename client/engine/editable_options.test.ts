import { expect, test } from 'vitest';
import { editable_options, limit_of_kind, shown_value } from './editable_options';
import type { EngineOption } from './engine_types';

const named = (name: string, type: EngineOption['type'] = 'spin'): EngineOption => ({ name, type });
const OPTIONS = ['Contempt', 'EvalFile', 'Clear Hash', 'SyzygyPath', 'Debug Log File', 'MultiPV', 'Hash', 'Threads', 'Skill Level', 'Ponder', 'NumaPolicy', 'UCI_Elo'].map((name) =>
  named(name, name === 'Clear Hash' ? 'button' : 'spin'),
);

test.each([
  ['wasm', ['Threads', 'Hash', 'MultiPV', 'Skill Level', 'UCI_Elo', 'Contempt', 'NumaPolicy', 'Ponder']],
  ['server', ['MultiPV', 'Skill Level', 'UCI_Elo', 'Contempt', 'Ponder']],
] as const)('editable for %s, in order', (kind, names) => expect(editable_options(OPTIONS, kind).map((o) => o.name)).toEqual(names));

test.each<[EngineOption, Record<string, unknown>, unknown]>([
  [{ name: 'P', type: 'check', default: 'true' }, {}, true],
  [{ name: 'P', type: 'check' }, {}, false],
  [{ name: 'P', type: 'check', default: 'true' }, { P: false }, false],
  [{ name: 'S', type: 'spin', default: '20', min: 0 }, {}, 20],
  [{ name: 'S', type: 'spin', min: 5 }, {}, 5],
  [{ name: 'S', type: 'spin' }, {}, 0],
  [{ name: 'C', type: 'combo', default: 'a', vars: ['a'] }, {}, 'a'],
  [{ name: 'T', type: 'string' }, {}, ''],
])('%j shows %j → %j', (option, values, shown) => expect(shown_value(option, values as never)).toBe(shown));

test('a bounded limit starts at its default', () => {
  expect(['infinite', 'depth', 'movetime', 'nodes'].map((kind) => limit_of_kind(kind as never))).toEqual([
    { kind: 'infinite' },
    { kind: 'depth', value: 22 },
    { kind: 'movetime', value: 3000 },
    { kind: 'nodes', value: 5_000_000 },
  ]);
});
