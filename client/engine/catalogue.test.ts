import { describe, expect, test } from 'vitest';
import { clamp_line_count, default_line_count, engine_catalogue, first_engine, read_tuning } from './catalogue';

describe('the catalogue', () => {
  test('server engines first when allowed, then the browser, local and external ones, coloured by place', () => {
    const list = engine_catalogue(
      {
        remote: true,
        engines: ['sf', 'lc0', 'dragon'],
        local: [{ id: '7', name: 'Komodo', limit: { kind: 'depth', value: 30 } }],
        external: [{ id: '9', name: 'Berserk', host: 'studio', values: { Hash: 256 } }],
      },
      { sf: { values: { Hash: 64 }, limit: { kind: 'nodes', value: 1000 } }, wasm: { values: { MultiPV: 5 } } },
      [{ name: 'Hash', type: 'spin' }],
    );
    expect(list.map((e) => [e.id, e.kind, e.name, e.wsParam, e.color])).toEqual([
      ['sf', 'server', 'Stockfish', 'sf', '#14b8a6'],
      ['lc0', 'server', 'Lc0', 'lc0', '#8b5cf6'],
      ['dragon', 'server', 'Stockfish', 'dragon', '#06b6d4'],
      ['wasm', 'wasm', 'Stockfish', null, '#14b8a6'],
      ['local:7', 'local', 'Komodo', 'local:7', '#ec4899'],
      ['ext:9', 'external', 'Berserk', 'ext:9', '#f59e0b'],
    ]);
    expect(list[0]).toMatchObject({ values: { MultiPV: 3, Hash: 64 }, limit: { kind: 'nodes', value: 1000 }, options: [] });
    expect(list[1]!.options.map((o) => o.name)).toEqual(['Contempt', 'ContemptMode']);
    expect(list[3]).toMatchObject({ values: { MultiPV: 5 }, limit: { kind: 'infinite' }, options: [{ name: 'Hash' }] });
    expect(list[4]).toMatchObject({ values: {}, limit: { kind: 'depth', value: 30 } });
    expect(list[5]).toMatchObject({ host: 'studio', values: { Hash: 256 }, limit: { kind: 'infinite' } });
  });

  test("switching on starts the computer's own engine on the desktop, else the first offered", () => {
    const list = engine_catalogue({ remote: true, engines: ['sf'], local: [{ id: '2', name: 'Stockfish 15.1' }] }, {}, []);
    expect(first_engine(list, true)?.id).toBe('local:2');
    expect(first_engine(list, false)?.id).toBe('sf');
    expect(first_engine(list.filter((e) => e.kind !== 'local'), true)?.id).toBe('sf');
  });

  test('without remote use the server list is left out', () => {
    expect(engine_catalogue({ remote: false, engines: ['sf'] }, {}, []).map((e) => e.id)).toEqual(['wasm']);
  });
});

test.each<[unknown, ReturnType<typeof read_tuning>]>([
  [{ values: { Hash: 32, bad: {} }, limit: { kind: 'movetime', value: 500 } }, { values: { Hash: 32 }, limit: { kind: 'movetime', value: 500 } }],
  [{ values: [], limit: { kind: 'depth', value: 0 } }, { values: {}, limit: { kind: 'infinite' } }],
  ['nonsense', { values: {}, limit: { kind: 'infinite' } }],
])('stored tuning %j', (stored, tuning) => expect(read_tuning({ wasm: stored }, 'wasm')).toEqual(tuning));

test('line counts: the stored MultiPV, else 3; clamped to the announced maximum, else 20', () => {
  const [wasm] = engine_catalogue(NO_REMOTE, { wasm: { values: { MultiPV: 4 } } }, [{ name: 'MultiPV', type: 'spin', min: 1, max: 6 }]);
  expect(default_line_count(wasm!)).toBe(4);
  expect([0, 5, 9].map((n) => clamp_line_count(wasm!, n))).toEqual([1, 5, 6]);
  const [plain] = engine_catalogue(NO_REMOTE, { wasm: { values: { MultiPV: 'x' } } }, []);
  expect(default_line_count(plain!)).toBe(3);
  expect(clamp_line_count(plain!, 40)).toBe(20);
});

const NO_REMOTE = { remote: false, engines: [] };
