import { Alert, Button, Progress, Select, Text, TextInput } from '@mantine/core';
import { IconDeviceFloppy } from '@tabler/icons-react';
import { useQueryClient } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { COLLECTIONS_KEY, useCollections } from '../collections/use_collections';
import { game_document } from '../endpoints/game_document';
import { games } from '../endpoints/games';
import { DialogFooter } from '../ui/dialog_footer';
import { Modal } from '../ui/modal';
import { StackForm } from '../ui/stack_form';
import type { BoardState } from './board_state';
import { save_board, SaveFailure, type SaveCalls } from './save_game';
import { extra_header, new_game_fields, save_steps } from './save_plan';

const RESULTS = ['*', '1-0', '0-1', '1/2-1/2'];
const SPEEDS = ['classical', 'rapid', 'blitz', 'bullet', 'correspondence'];

const CALLS: SaveCalls = {
  create: games.create,
  update_header: games.update_header,
  add_move: (game_id, parent, move) => game_document.add_move(game_id, parent, move, false),
  annotate: game_document.annotate,
  remove_for_good: games.remove_for_good,
};

interface Props {
  board: BoardState;
  on_header: (header: Pick<BoardState, 'white' | 'black' | 'event'>) => void;
  on_saved: (game_id: string) => void;
  on_close: () => void;
}

// The whole board as a new game in a collection the user may write to, move by move with progress.
export function SaveDialog({ board, on_header, on_saved, on_close }: Props) {
  const { t } = useTranslation();
  const client = useQueryClient();
  const list = useCollections();
  const writable = (list.data ?? []).filter((c) => (c.role === 'editor' || c.role === 'admin') && c.historyYear === null);
  const [target, setTarget] = useState<string | null>(null);
  const chosen = target ?? writable[0]?.id ?? null;
  const [white, setWhite] = useState(board.white);
  const [black, setBlack] = useState(board.black);
  const [event, setEvent] = useState(board.event);
  const [result, setResult] = useState(board.meta.result || '*');
  const [speed, setSpeed] = useState(board.meta.gameType || 'classical');
  const [progress, setProgress] = useState<{ done: number; total: number } | null>(null);
  const [error, setError] = useState<Error | null>(null);
  const fail = (text: string) => setError(new Error(text));
  const saving = progress !== null;
  const close = () => !saving && on_close();

  async function save() {
    if (!chosen) return fail(t('tables.saveDialog.noCollection'));
    if (board.nodes.length === 0) return fail(t('tables.saveDialog.noMoves'));
    setError(null);
    on_header({ white, black, event });
    setProgress({ done: 0, total: board.nodes.length });
    try {
      const job = {
        collection_id: chosen,
        fields: new_game_fields({ white, black, event, result, gameType: speed, meta: board.meta }, board.rootFen),
        extra: extra_header(board.meta),
        steps: save_steps(board.nodes),
      };
      const saved = await save_board(CALLS, job, (done, total) => setProgress({ done, total }));
      void client.invalidateQueries({ queryKey: COLLECTIONS_KEY });
      on_saved(saved);
    } catch (failure) {
      setProgress(null);
      if (!(failure instanceof SaveFailure)) return setError(failure instanceof Error ? failure : new Error(String(failure)));
      fail(t(failure.left_behind ? 'tables.saveDialog.failedLeftBehind' : 'tables.saveDialog.failedRemoved', { message: failure.message }));
    }
  }

  return (
    // A save under way runs to its end (or its clean-up) before the dialog may close.
    <Modal title={t('tables.saveDialog.title')} on_close={close}>
      <StackForm
        on_submit={(e) => {
          e.preventDefault();
          if (!saving) void save();
        }}
      >
        {list.isSuccess && writable.length === 0 ? (
          <Alert color="yellow" variant="light">
            {t('tables.saveDialog.noEditableCollections')}
          </Alert>
        ) : (
          <Select label={t('tables.saveDialog.collection')} data={writable.map((c) => ({ value: c.id, label: c.name }))} value={chosen} onChange={setTarget} searchable disabled={saving} />
        )}
        <TextInput label={t('gameHeader.white')} placeholder="?" value={white} onChange={(e) => setWhite(e.currentTarget.value)} disabled={saving} />
        <TextInput label={t('gameHeader.black')} placeholder="?" value={black} onChange={(e) => setBlack(e.currentTarget.value)} disabled={saving} />
        <TextInput label={t('gameHeader.event')} value={event} onChange={(e) => setEvent(e.currentTarget.value)} disabled={saving} />
        <Select label={t('gameHeader.result')} data={RESULTS} value={result} onChange={(v) => setResult(v ?? '*')} allowDeselect={false} disabled={saving} />
        <Select
          label={t('gameHeader.speed')}
          data={SPEEDS.map((s) => ({ value: s, label: t(`gameHeader.speed_${s}`) }))}
          value={speed}
          onChange={(v) => setSpeed(v ?? 'classical')}
          allowDeselect={false}
          disabled={saving}
        />
        <Text size="sm">{t('tables.saveDialog.summary', { count: board.nodes.length })}</Text>
        {progress && (
          <>
            <Progress value={progress.total ? (100 * progress.done) / progress.total : 0} aria-label={t('tables.saveDialog.progress')} />
            <Text size="sm" role="status">
              {t('tables.saveDialog.progressText', { done: progress.done, total: progress.total })}
            </Text>
          </>
        )}
        <DialogFooter error={error} on_cancel={close}>
          <Button type="submit" loading={saving} leftSection={<IconDeviceFloppy size={18} />}>
            {t('tables.saveDialog.save')}
          </Button>
        </DialogFooter>
      </StackForm>
    </Modal>
  );
}
