import { Button, Text, TextInput } from '@mantine/core';
import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { format_clock, parse_clock_input } from '../chess/clock';
import { DialogFooter } from '../ui/dialog_footer';
import { Modal } from '../ui/modal';
import type { MoveNode } from '../game/game_types';

// Keys the clock time of a move; "Next move" saves and goes on to the first child.
export function ClockDialog({
  node,
  on_save,
  on_next,
  on_close,
}: {
  node: MoveNode;
  on_save: (node: MoveNode, clk: number | null) => Promise<void>;
  on_next: (node: MoveNode) => MoveNode | null;
  on_close: () => void;
}) {
  const { t } = useTranslation();
  const [current, setCurrent] = useState(node);
  const initial = (n: MoveNode) => (n.cbAnnotations?.clk !== undefined ? (format_clock(n.cbAnnotations.clk, true) ?? '') : '');
  const [entry, setEntry] = useState(initial(node));
  const [error, setError] = useState<unknown>(null);
  const seconds = parse_clock_input(entry);
  const invalid = entry.trim() !== '' && seconds === null;
  const stored = current.cbAnnotations?.clk;

  async function store(): Promise<boolean> {
    const value = entry.trim() === '' ? null : seconds;
    if (value === (stored ?? null) || (value === null && stored === undefined)) return true;
    try {
      await on_save(current, value);
      return true;
    } catch (failure) {
      setError(failure);
      return false;
    }
  }
  async function submit(event: FormEvent) {
    event.preventDefault();
    if (!invalid && (await store())) on_close();
  }
  async function next() {
    if (invalid || !(await store())) return;
    const child = on_next(current);
    if (!child) return on_close();
    setCurrent(child);
    setEntry(initial(child));
  }
  return (
    <Modal title={t(stored !== undefined ? 'clockEdit.editTitle' : 'clockEdit.addTitle')} on_close={on_close}>
      <form onSubmit={submit} noValidate>
        <TextInput
          data-autofocus
          value={entry}
          onChange={(event) => setEntry(event.target.value)}
          label={t('clockEdit.label')}
          error={invalid ? t('clockEdit.invalid') : undefined}
          rightSectionWidth="auto"
          rightSection={
            seconds !== null && (
              <Text size="sm" c="dimmed" pe="sm">
                = {format_clock(seconds, true)}
              </Text>
            )
          }
        />
        <DialogFooter error={error} on_cancel={on_close}>
          <Button variant="default" disabled={invalid} onClick={() => void next()}>
            {t('clockEdit.next')}
          </Button>
          <Button type="submit" disabled={invalid}>
            {t('collections.save')}
          </Button>
        </DialogFooter>
      </form>
    </Modal>
  );
}
