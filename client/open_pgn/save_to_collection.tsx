import { Alert, Anchor, Button, Select, Stack } from '@mantine/core';
import { IconDeviceFloppy } from '@tabler/icons-react';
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
    <Stack gap="xs">
      <Select
        label={t('openPgn.saveTo')}
        data={writable.map((c) => ({ value: c.id, label: c.name }))}
        value={target || null}
        onChange={(chosen) => setTarget(chosen ?? '')}
        searchable
      />
      <Button loading={busy} disabled={!target} leftSection={<IconDeviceFloppy size={18} />} onClick={() => void save()}>
        {t('openPgn.save')}
      </Button>
      {outcome && (
        <Alert color={outcome.kind === 'failed' ? 'red' : outcome.kind === 'duplicate-file' ? 'yellow' : 'teal'} variant="light" role={outcome.kind === 'failed' ? 'alert' : 'status'}>
          {outcome.kind === 'one' && (
            <>
              {t(outcome.duplicate ? 'openPgn.alreadyOne' : 'openPgn.savedOne', { name: outcome.name })}{' '}
              <Anchor component={Link} to={`/games/${outcome.game}`} size="sm">
                {t('openPgn.openGame')}
              </Anchor>{' '}
              <Anchor component={Link} to={`/collections/${outcome.collection}`} size="sm">
                {t('import.openCollection')}
              </Anchor>
            </>
          )}
          {outcome.kind === 'many' && (
            <>
              {outcome.text}{' '}
              <Anchor component={Link} to={`/collections/${outcome.collection}`} size="sm">
                {t('import.openCollection')}
              </Anchor>
            </>
          )}
          {outcome.kind === 'duplicate-file' && (
            <>
              {t('openPgn.saveDuplicate')}{' '}
              <Button variant="subtle" size="compact-sm" onClick={() => void save(true)}>
                {t('openPgn.saveAnyway')}
              </Button>
            </>
          )}
          {outcome.kind === 'failed' && outcome.text}
        </Alert>
      )}
    </Stack>
  );
}
