import { useMutation } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { game_document } from '../endpoints/game_document';
import { games } from '../endpoints/games';
import type { GameHeader } from '../game/game_types';
import type { TreeIndex } from '../game/tree_index';
import { header_patch, type HeaderForm } from '../games/header_rules';
import { clock_sample } from './clock_sample';

interface Props {
  game: GameHeader;
  nodes: TreeIndex;
  form: HeaderForm;
  valid: boolean;
  notify: (text: string, tone?: 'info' | 'error') => void;
  on_converted: () => void;
}

// On the game page the header dialog can also save the edited header onto a copy, and turn clock times into text.
export function HeaderDialogExtras({ game, nodes, form, valid, notify, on_converted }: Props) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const [confirming, setConfirming] = useState(false);
  const letters = { white: t('game.clockWhite'), black: t('game.clockBlack') };
  const clocked = [...nodes.by_id.values()].filter((node) => node.cbAnnotations?.clk !== undefined);
  const [sample] = clocked;
  const copy = useMutation({
    mutationFn: async () => {
      if (!game.databaseId) throw new Error(t('game.saveAsNoCollection'));
      const made = await game_document.copy_to(game.id, game.databaseId);
      await games.update_header(made.gameId, header_patch(form));
      return made.gameId;
    },
    onSuccess: (id) => navigate(`/games/${id}`),
  });
  const convert = useMutation({
    mutationFn: () => game_document.clocks_to_text(game.id, letters.white, letters.black),
    onSuccess: (answer) => {
      notify(t('game.clocksConverted', { count: answer.converted }));
      on_converted();
    },
  });
  const failure = copy.error ?? convert.error;
  return (
    <div className="header-extras">
      <button type="button" disabled={!valid || copy.isPending} onClick={() => copy.mutate()} title={game.databaseId ? undefined : t('game.saveAsNoCollection')}>
        {t('game.saveAsCopy')}
      </button>
      {sample &&
        (confirming ? (
          <span className="confirm-inline">
            {t('game.clocksToTextConfirm', { count: clocked.length, sample: clock_sample(sample, letters) })}
            <button type="button" className="primary" disabled={convert.isPending} onClick={() => convert.mutate()}>
              {t('game.clocksToTextYes')}
            </button>
          </span>
        ) : (
          <button type="button" onClick={() => setConfirming(true)}>
            {t('game.clocksToText')}
          </button>
        ))}
      {failure ? (
        <p className="form-error" role="alert">
          {failure.message}
        </p>
      ) : null}
    </div>
  );
}
