import { describe, expect, test } from 'vitest';
import { build_engine_commands, option_value_text } from './engine_commands';
import type { EngineDescriptor, EngineOption, OptionValue } from './engine_types';

const spin: EngineOption = { name: 'Skill Level', type: 'spin', default: '20', min: 0, max: 3 };
const combo: EngineOption = { name: 'Style', type: 'combo', vars: ['Solid', 'Risky'] };

describe('option text', () => {
  test.each<[string, EngineOption, OptionValue, string | null]>([
    ['check true', { name: 'P', type: 'check' }, true, 'true'],
    ['check "true"', { name: 'P', type: 'check' }, 'true', 'true'],
    ['check other text', { name: 'P', type: 'check' }, 'yes', 'false'],
    ['spin rounded and clamped', spin, 3.6, '3'],
    ['spin under min', spin, -4, '0'],
    ['spin as text', spin, '2', '2'],
    ['spin open ends', { name: 'N', type: 'spin' }, 1e6, '1000000'],
    ['spin not a number', spin, 'many', null],
    ['combo among vars', combo, 'Risky', 'Risky'],
    ['combo not among vars', combo, 'Wild', null],
    ['string', { name: 'S', type: 'string' }, 42, '42'],
    ['button', { name: 'Clear Hash', type: 'button' }, true, null],
  ])('%s', (_name, option, value, text) => expect(option_value_text(option, value)).toBe(text));
});

const engine = (patch: Partial<EngineDescriptor>): EngineDescriptor => ({
  id: 'wasm',
  kind: 'wasm',
  name: 'Stockfish',
  wsParam: null,
  options: [spin, combo],
  values: {},
  limit: { kind: 'infinite' },
  color: '#14b8a6',
  ...patch,
});

describe('command sets', () => {
  test('values become setoption lines, the line count last, unknown options as plain text and unsendable ones skipped', () => {
    const set = build_engine_commands(engine({ values: { MultiPV: 5, 'Skill Level': 3.6, Style: 'Wild', Hash: 64 }, limit: { kind: 'depth', value: 18 } }), 2);
    expect(set.setoptions).toEqual(['setoption name Skill Level value 3', 'setoption name Hash value 64', 'setoption name MultiPV value 2']);
    expect(set.go).toBe('go depth 18');
    expect(set.key).toBe('setoption name Skill Level value 3|setoption name Hash value 64|setoption name MultiPV value 2::go depth 18');
  });

  test.each<[string, Partial<EngineDescriptor>, string[]]>([
    ['local engines get only the line count', { kind: 'local', values: { Hash: 64 } }, ['setoption name MultiPV value 3']],
    ['external engines too', { kind: 'external', values: { Hash: 64 } }, ['setoption name MultiPV value 3']],
    ['server engines get their values', { kind: 'server', id: 'sf', values: { Hash: 64 } }, ['setoption name Hash value 64', 'setoption name MultiPV value 3']],
  ])('%s', (_name, patch, lines) => expect(build_engine_commands(engine(patch), 3).setoptions).toEqual(lines));

  test.each<[EngineDescriptor['limit'], string]>([
    [{ kind: 'infinite' }, 'go infinite'],
    [{ kind: 'movetime', value: 1500 }, 'go movetime 1500'],
    [{ kind: 'nodes', value: 0 }, 'go nodes 5000000'],
    [{ kind: 'depth', value: Number.NaN }, 'go depth 25'],
    [{ kind: 'movetime', value: -1 }, 'go movetime 3000'],
  ])('limit %j', (limit, go) => expect(build_engine_commands(engine({ limit }), 1).go).toBe(go));

  test('a new line count changes the key', () => {
    expect(build_engine_commands(engine({}), 5).key).not.toBe(build_engine_commands(engine({}), 2).key);
  });
});
