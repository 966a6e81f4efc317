import { useMutation } from '@tanstack/react-query';
import { useId, useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { TextField } from '../accounts/text_field';
import { Modal } from '../collections/modal';
import { games, type GameRow } from '../endpoints/games';
import { elo_valid, header_patch, normalise_date, RESULTS, SPEEDS, type HeaderForm } from './header_rules';
import { DialogFooter } from '../collections/dialog_footer';

const text = (value: string | number | null) => (value === null ? '' : String(value));

// The list row carries these header fields; the others of the game stay as they are.
export function HeaderDialog({ game, on_close, on_done }: { game: GameRow; on_close: () => void; on_done: () => void }) {
  const { t } = useTranslation();
  const ids = { result: useId(), speed: useId() };
  const [form, setForm] = useState<HeaderForm>({
    white: game.white,
    black: game.black,
    whiteElo: text(game.whiteElo),
    blackElo: text(game.blackElo),
    result: RESULTS.includes(game.result as (typeof RESULTS)[number]) ? game.result : '',
    gameDate: text(game.gameDate),
    event: text(game.event),
    site: text(game.site),
    round: text(game.round),
    eco: text(game.eco),
    opening: text(game.opening),
    gameType: text(game.gameType),
  });
  const save = useMutation({ mutationFn: () => games.update_header(game.id, header_patch(form)), onSuccess: on_done });
  const date_ok = normalise_date(form.gameDate) !== undefined;
  const valid = date_ok && elo_valid(form.whiteElo) && elo_valid(form.blackElo);
  const set = (key: keyof HeaderForm) => (value: string) => setForm({ ...form, [key]: value });

  function submit(event: FormEvent) {
    event.preventDefault();
    save.mutate();
  }

  return (
    <Modal title={t('gameHeader.headerTitle')} on_close={on_close} wide>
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
        <TextField label={t('gameHeader.eco')} value={form.eco} onChange={(value) => set('eco')(value.toUpperCase().slice(0, 3))} />
        <TextField label={t('gameHeader.opening')} value={form.opening} onChange={set('opening')} />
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
        <DialogFooter error={save.error} on_cancel={on_close}>
          <button type="submit" className="primary" disabled={save.isPending || !valid}>
            {t('collections.save')}
          </button>
        </DialogFooter>
      </form>
    </Modal>
  );
}
