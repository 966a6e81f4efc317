import { useCallback } from 'react';
import { useTranslation } from 'react-i18next';
import { failure_text, game_notice } from '../game_page/game_notice';
import type { LocalTree } from './local_tree';
import { read_pasted_game } from './pasted_game';

type Merge = (pgn: LocalTree) => { created: number; updated: number } | null;

// PGN text into the board at the current move; answers whether anything was merged, saying how it went.
export function usePasteGame(merge: Merge) {
  const { t } = useTranslation();
  return useCallback(
    async (text: string): Promise<boolean> => {
      game_notice('merge', t('game.merging'), 'info', 60_000);
      try {
        const game = await read_pasted_game(text);
        if (!game) return fail(t('tables.pasteNoGame'));
        const merged = merge(game);
        if (!merged) return fail(t('tables.pasteNotFound'));
        game_notice('merge', t('game.mergeOk', { created: merged.created, updated: merged.updated }));
        return true;
      } catch (error) {
        return fail(failure_text(error));
      }
    },
    [merge, t],
  );
}

function fail(message: string): false {
  game_notice('merge', message, 'error');
  return false;
}
