import { describe, expect, it } from 'vitest';
import { combine_lookup, panel_content, side_game_count, type RepertoireGame, type RepertoireMatch } from './repertoire_lookup';

const game = (gameId: string): RepertoireGame => ({ gameId, moveSan: 'e4', white: 'W', whiteElo: null, black: 'B', blackElo: null, year: 2020, event: null, result: '*' });
const match = (id: string, fields: Partial<RepertoireMatch> = {}): RepertoireMatch => ({
  id, name: `Col ${id}`, shortName: '', isRepertoireWhite: true, isRepertoireBlack: false, isModel: false, games: [game(`g${id}`)], ...fields,
});

describe('combine_lookup', () => {
  const local = [match('1'), match('2', { isModel: true })];

  it('appends cloud collections not on this computer with cloud ids, models last', () => {
    const cloud = [match('50'), match('51', { isModel: true }), match('52')];
    const combined = combine_lookup(local, cloud, { '50': '1' });
    expect(combined.map((m) => m.id)).toEqual(['1', 'cloud:52', '2', 'cloud:51']);
    expect(combined[1]!.games[0]!.gameId).toBe('cloud:g52');
  });

  it.each<[string, RepertoireMatch[], Record<string, string> | null]>([
    ['an empty cloud answer', [], {}],
    ['an unreadable id map', [match('50')], null],
    ['a cloud repertoire already synced here', [match('50')], { '50': '1' }],
  ])('%s leaves the local answer as it is', (_name, cloud, map) => {
    expect(combine_lookup(local, cloud, map)).toEqual(local);
  });
});

describe('panel_content', () => {
  const both = match('3', { isRepertoireBlack: true });
  const black = match('4', { isRepertoireWhite: false, isRepertoireBlack: true });

  it('a collection of both colours counts under each toggle', () => {
    expect(side_game_count([both, black], 'white')).toBe(1);
    expect(side_game_count([both, black], 'black')).toBe(2);
  });

  it.each<[string, { white: boolean; black: boolean }, ReturnType<typeof panel_content>]>([
    ['both sides', { white: true, black: true }, { kind: 'tree', ids: ['3', '4'] }],
    ['white only', { white: true, black: false }, { kind: 'tree', ids: ['3'] }],
    ['nothing switched on', { white: false, black: false }, { kind: 'none' }],
  ])('local matches show the tree: %s', (_name, sides, content) => {
    expect(panel_content([both, black], sides)).toEqual(content);
  });

  it('cloud-only matches list their games, model games after a divider', () => {
    const cloud_model = match('cloud:8', { isModel: true, shortName: 'Mod', games: [game('cloud:m')] });
    const cloud_rep = match('cloud:9', { games: [game('cloud:r')] });
    const content = panel_content([cloud_model, cloud_rep], { white: true, black: true });
    expect(content).toEqual({
      kind: 'cloud',
      rows: [
        { kind: 'game', game: game('cloud:r'), collection: 'Col cloud:9' },
        { kind: 'models' },
        { kind: 'game', game: game('cloud:m'), collection: 'Mod' },
      ],
    });
  });

  it('no match for the switched-on side is none', () => {
    expect(panel_content([black], { white: true, black: false })).toEqual({ kind: 'none' });
  });
});
