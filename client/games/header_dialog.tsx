import { useMutation, useQuery } from '@tanstack/react-query';
import { Button, Loader, NativeSelect, SimpleGrid, TextInput, type TextInputProps } from '@mantine/core';
import { useState, type FormEvent, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { DialogFooter } from '../ui/dialog_footer';
import { Modal } from '../ui/modal';
import { game_document } from '../endpoints/game_document';
import { games } from '../endpoints/games';
import type { GameHeader } from '../game/game_types';
import { header_key } from '../game_page/use_game_document';
import { elo_valid, header_form, header_patch, normalise_date, RESULTS, SPEEDS, type HeaderForm } from './header_rules';

interface Props {
  game_id: string;
  on_close: () => void;
  on_done: () => void;
  // The game page adds "Save as copy" and the clock conversion.
  extra?: (form: HeaderForm, valid: boolean, game: GameHeader) => ReactNode;
}

// Every header field of one game, read fresh from the server.
export function HeaderDialog({ game_id, on_close, on_done, extra }: Props) {
  const { t } = useTranslation();
  const header = useQuery({ queryKey: header_key(game_id), queryFn: () => game_document.header(game_id) });
  return (
    <Modal title={t('gameHeader.headerTitle')} on_close={on_close} wide>
      {header.data ? (
        <HeaderForm game={header.data} on_close={on_close} on_done={on_done} extra={extra} />
      ) : header.error ? (
        <DialogFooter error={header.error} on_cancel={on_close}>
          {null}
        </DialogFooter>
      ) : (
        <Loader size="sm" aria-label={t('common.loading')} />
      )}
    </Modal>
  );
}

function HeaderForm({ game, on_close, on_done, extra }: Omit<Props, 'game_id'> & { game: GameHeader }) {
  const { t } = useTranslation();
  const [form, setForm] = useState<HeaderForm>(() => header_form(game));
  const save = useMutation({ mutationFn: () => games.update_header(game.id, header_patch(form)), onSuccess: on_done });
  const date_ok = normalise_date(form.gameDate) !== undefined;
  const valid = date_ok && elo_valid(form.whiteElo) && elo_valid(form.blackElo);
  const set = (key: keyof HeaderForm) => (value: string) => setForm({ ...form, [key]: value });

  function submit(event: FormEvent) {
    event.preventDefault();
    save.mutate();
  }

  const field = (key: keyof HeaderForm, label: string, more: Partial<TextInputProps> = {}) => (
    <TextInput label={t(label)} value={form[key]} onChange={(event) => set(key)(event.currentTarget.value)} {...more} />
  );

  return (
    <form onSubmit={submit} noValidate>
      <SimpleGrid cols={{ base: 1, sm: 2 }} spacing="md" verticalSpacing="xs">
        {field('white', 'gameHeader.white')}
        {field('whiteElo', 'gameHeader.whiteElo', { inputMode: 'numeric', error: elo_valid(form.whiteElo) ? undefined : t('gameHeader.eloInvalid') })}
        {field('black', 'gameHeader.black')}
        {field('blackElo', 'gameHeader.blackElo', { inputMode: 'numeric', error: elo_valid(form.blackElo) ? undefined : t('gameHeader.eloInvalid') })}
        <NativeSelect label={t('gameHeader.result')} value={form.result} onChange={(event) => set('result')(event.currentTarget.value)} data={[...RESULTS]} />
        {field('gameDate', 'gameHeader.date', { error: date_ok ? undefined : t('gameHeader.dateInvalid') })}
        {field('event', 'gameHeader.event')}
        {field('site', 'gameHeader.site')}
        {field('round', 'gameHeader.round')}
        {field('annotator', 'gameHeader.annotator')}
        <TextInput label={t('gameHeader.eco')} value={form.eco} onChange={(event) => set('eco')(event.currentTarget.value.toUpperCase().slice(0, 3))} />
        {field('opening', 'gameHeader.opening')}
        {field('variation', 'gameHeader.variation')}
        {field('timeControl', 'gameHeader.timeControl', { placeholder: '40/90+30, 5+3, ...' })}
        <NativeSelect
          label={t('gameHeader.speed')}
          value={form.gameType}
          onChange={(event) => set('gameType')(event.currentTarget.value)}
          data={SPEEDS.map((s) => ({ value: s, label: s === '' ? '' : t(`gameHeader.speed_${s}`) }))}
        />
      </SimpleGrid>
      {extra?.(form, valid, game)}
      <DialogFooter error={save.error} on_cancel={on_close}>
        <Button type="submit" loading={save.isPending} disabled={!valid}>
          {t('collections.save')}
        </Button>
      </DialogFooter>
    </form>
  );
}
