import { useMutation, useQuery } from '@tanstack/react-query';
import { useId, useState, type FormEvent, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { TextField } from '../accounts/text_field';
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
        <p aria-busy="true">{t('common.loading')}</p>
      )}
    </Modal>
  );
}

function HeaderForm({ game, on_close, on_done, extra }: Omit<Props, 'game_id'> & { game: GameHeader }) {
  const { t } = useTranslation();
  const ids = { result: useId(), speed: useId() };
  const [form, setForm] = useState<HeaderForm>(() => header_form(game));
  const save = useMutation({ mutationFn: () => games.update_header(game.id, header_patch(form)), onSuccess: on_done });
  const date_ok = normalise_date(form.gameDate) !== undefined;
  const valid = date_ok && elo_valid(form.whiteElo) && elo_valid(form.blackElo);
  const set = (key: keyof HeaderForm) => (value: string) => setForm({ ...form, [key]: value });

  function submit(event: FormEvent) {
    event.preventDefault();
    save.mutate();
  }

  return (
    <form onSubmit={submit} noValidate className="header-form">
      <TextField label={t('gameHeader.white')} value={form.white} onChange={set('white')} />
      <TextField label={t('gameHeader.whiteElo')} value={form.whiteElo} onChange={set('whiteElo')} inputMode="numeric" error={elo_valid(form.whiteElo) ? undefined : t('gameHeader.eloInvalid')} />
      <TextField label={t('gameHeader.black')} value={form.black} onChange={set('black')} />
      <TextField label={t('gameHeader.blackElo')} value={form.blackElo} onChange={set('blackElo')} inputMode="numeric" error={elo_valid(form.blackElo) ? undefined : t('gameHeader.eloInvalid')} />
      <div className="field">
        <label htmlFor={ids.result}>{t('gameHeader.result')}</label>
        <select id={ids.result} value={form.result} onChange={(event) => set('result')(event.target.value)}>
          {RESULTS.map((r) => (
            <option key={r} value={r}>
              {r}
            </option>
          ))}
        </select>
      </div>
      <TextField label={t('gameHeader.date')} value={form.gameDate} onChange={set('gameDate')} error={date_ok ? undefined : t('gameHeader.dateInvalid')} />
      <TextField label={t('gameHeader.event')} value={form.event} onChange={set('event')} />
      <TextField label={t('gameHeader.site')} value={form.site} onChange={set('site')} />
      <TextField label={t('gameHeader.round')} value={form.round} onChange={set('round')} />
      <TextField label={t('gameHeader.annotator')} value={form.annotator} onChange={set('annotator')} />
      <TextField label={t('gameHeader.eco')} value={form.eco} onChange={(value) => set('eco')(value.toUpperCase().slice(0, 3))} />
      <TextField label={t('gameHeader.opening')} value={form.opening} onChange={set('opening')} />
      <TextField label={t('gameHeader.variation')} value={form.variation} onChange={set('variation')} />
      <TextField label={t('gameHeader.timeControl')} value={form.timeControl} onChange={set('timeControl')} placeholder="40/90+30, 5+3, ..." />
      <div className="field">
        <label htmlFor={ids.speed}>{t('gameHeader.speed')}</label>
        <select id={ids.speed} value={form.gameType} onChange={(event) => set('gameType')(event.target.value)}>
          {SPEEDS.map((s) => (
            <option key={s} value={s}>
              {s === '' ? '' : t(`gameHeader.speed_${s}`)}
            </option>
          ))}
        </select>
      </div>
      {extra?.(form, valid, game)}
      <DialogFooter error={save.error} on_cancel={on_close}>
        <button type="submit" className="primary" disabled={save.isPending || !valid}>
          {t('collections.save')}
        </button>
      </DialogFooter>
    </form>
  );
}
