import { useMutation } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import { DialogFooter } from '../ui/dialog_footer';
import { Modal } from '../ui/modal';
import { game_document, type MergeAnswer } from '../endpoints/game_document';
import { games } from '../endpoints/games';
import { forget_tabs } from '../game_page/game_tabs';

export interface MergeCandidate {
  id: string;
  label: string; // "White – Black"
}

// The absorbed game's moves go into the main one through its PGN, merged at the root.
export function MergeGamesDialog({ pair, on_close, on_done }: { pair: [MergeCandidate, MergeCandidate]; on_close: () => void; on_done: () => void }) {
  const { t } = useTranslation();
  const [main, setMain] = useState(pair[0].id);
  const [delete_absorbed, setDeleteAbsorbed] = useState(true);
  const absorbed = pair[0].id === main ? pair[1].id : pair[0].id;
  const merge = useMutation({
    mutationFn: async (): Promise<MergeAnswer> => {
      const answer = await game_document.merge_pgn(main, await game_document.pgn(absorbed), null);
      if (delete_absorbed) {
        await games.remove(absorbed);
        forget_tabs([absorbed]);
      }
      return answer;
    },
  });

  if (merge.data) {
    return (
      <Modal title={t('bulk.mergeTitle')} on_close={on_done}>
        <p role="status">{t('bulk.mergeDone', { created: merge.data.created, updated: merge.data.updated })}</p>
        <div className="dialog-actions">
          <Link to={`/games/${encodeURIComponent(main)}`}>{t('openPgn.openGame')}</Link>
          <button type="button" className="primary" onClick={on_done}>
            {t('common.close')}
          </button>
        </div>
      </Modal>
    );
  }
  return (
    <Modal title={t('bulk.mergeTitle')} on_close={on_close}>
      <fieldset className="merge-choice">
        <legend>{t('bulk.mergeMain')}</legend>
        {pair.map((game) => (
          <label key={game.id}>
            <input type="radio" name="merge-main" checked={main === game.id} onChange={() => setMain(game.id)} />
            {game.label}
          </label>
        ))}
      </fieldset>
      <label>
        <input type="checkbox" checked={delete_absorbed} onChange={(event) => setDeleteAbsorbed(event.target.checked)} />
        {t('bulk.deleteAbsorbed')}
      </label>
      <DialogFooter error={merge.error} on_cancel={on_close}>
        <button type="button" className="primary" disabled={merge.isPending} onClick={() => merge.mutate()}>
          {t('bulk.merge')}
        </button>
      </DialogFooter>
    </Modal>
  );
}
