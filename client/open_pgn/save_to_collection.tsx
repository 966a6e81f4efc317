import { useQueryClient } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import { COLLECTIONS_KEY, useCollections } from '../collections/use_collections';
import { DuplicateFileError, imports } from '../endpoints/imports';
import { wait_for_import } from './save_wait';

type Outcome =
  | { kind: 'one'; name: string; collection: string; game: string; duplicate: boolean }
  | { kind: 'many'; text: string; collection: string }
  | { kind: 'duplicate-file' }
  | { kind: 'failed'; text: string };

const OUTCOME_MS = 8000;
const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

// Stores what was opened: one game with import-one, several as an uploaded file followed to its end.
export function SaveToCollection({ pgn, count }: { pgn: string; count: number }) {
  const { t } = useTranslation();
  const client = useQueryClient();
  const list = useCollections();
  const [target, setTarget] = useState('');
  const [busy, setBusy] = useState(false);
  const [outcome, setOutcome] = useState<Outcome | null>(null);
  const writable = (list.data ?? []).filter((c) => (c.role === 'editor' || c.role === 'admin') && c.historyYear === null);
  const name = writable.find((c) => c.id === target)?.name ?? '';

  function show(next: Outcome) {
    setOutcome(next);
    if (next.kind === 'one') setTimeout(() => setOutcome((now) => (now === next ? null : now)), OUTCOME_MS);
  }

  async function save(force = false) {
    setBusy(true);
    setOutcome(null);
    try {
      if (count === 1) {
        const answer = await imports.import_one(target, pgn);
        show({ kind: 'one', name, collection: target, game: answer.gameId, duplicate: answer.duplicate });
      } else {
        const { importLogId } = await imports.upload(target, new Blob([pgn], { type: 'application/x-chess-pgn' }), 'obert.pgn', { force });
        const log = await wait_for_import(() => imports.log(importLogId), sleep, Date.now);
        if (!log || log.status !== 'ok') {
          show({ kind: 'failed', text: `${t('openPgn.saveFailed')}: ${log?.errorMessage || t('import.summaryError')}` });
        } else if (log.imported === 0) {
          show({ kind: 'many', collection: target, text: t('openPgn.allDuplicates', { count: log.duplicates, name }) });
        } else {
          const dup = log.duplicates > 0 ? ` ${t('openPgn.someDuplicates', { count: log.duplicates })}` : '';
          show({ kind: 'many', collection: target, text: `${t('openPgn.savedMany', { count: log.imported, name })}${dup}` });
        }
      }
      void client.invalidateQueries({ queryKey: COLLECTIONS_KEY });
    } catch (error) {
      if (error instanceof DuplicateFileError) show({ kind: 'duplicate-file' });
      else show({ kind: 'failed', text: `${t('openPgn.saveFailed')}: ${error instanceof Error ? error.message : String(error)}` });
    } finally {
      setBusy(false);
    }
  }

  return (
    <div className="save-to-collection">
      <label>
        {t('openPgn.saveTo')}
        <select value={target} onChange={(event) => setTarget(event.target.value)}>
          <option value="" />
          {writable.map((c) => (
            <option key={c.id} value={c.id}>
              {c.name}
            </option>
          ))}
        </select>
      </label>
      <button type="button" className="primary" disabled={!target || busy} onClick={() => void save()}>
        {t('openPgn.save')}
      </button>
      {outcome && (
        <div className={outcome.kind === 'failed' ? 'form-error' : 'notice'} role={outcome.kind === 'failed' ? 'alert' : 'status'}>
          {outcome.kind === 'one' && (
            <>
              {t(outcome.duplicate ? 'openPgn.alreadyOne' : 'openPgn.savedOne', { name: outcome.name })}{' '}
              <Link to={`/games/${outcome.game}`}>{t('openPgn.openGame')}</Link> <Link to={`/collections/${outcome.collection}`}>{t('import.openCollection')}</Link>
            </>
          )}
          {outcome.kind === 'many' && (
            <>
              {outcome.text} <Link to={`/collections/${outcome.collection}`}>{t('import.openCollection')}</Link>
            </>
          )}
          {outcome.kind === 'duplicate-file' && (
            <>
              {t('openPgn.saveDuplicate')}{' '}
              <button type="button" className="link-button" onClick={() => void save(true)}>
                {t('openPgn.saveAnyway')}
              </button>
            </>
          )}
          {outcome.kind === 'failed' && outcome.text}
        </div>
      )}
    </div>
  );
}
