import { Alert, Button, Group, Text } from '@mantine/core';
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
import { game_notice } from './game_notice';

interface Props {
  game: GameHeader;
  nodes: TreeIndex;
  form: HeaderForm;
  valid: boolean;
  on_converted: () => void;
}

// On the game page the header dialog can also save the edited header onto a copy, and turn clock times into text.
export function HeaderDialogExtras({ game, nodes, form, valid, on_converted }: Props) {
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
      game_notice('clocks', t('game.clocksConverted', { count: answer.converted }));
      on_converted();
    },
  });
  const failure = copy.error ?? convert.error;
  return (
    <Group gap="sm" className="header-extras">
      <Button variant="default" disabled={!valid} loading={copy.isPending} onClick={() => copy.mutate()} title={game.databaseId ? undefined : t('game.saveAsNoCollection')}>
        {t('game.saveAsCopy')}
      </Button>
      {sample &&
        (confirming ? (
          <Group gap="sm" wrap="nowrap">
            <Text size="sm">{t('game.clocksToTextConfirm', { count: clocked.length, sample: clock_sample(sample, letters) })}</Text>
            <Button loading={convert.isPending} onClick={() => convert.mutate()}>
              {t('game.clocksToTextYes')}
            </Button>
          </Group>
        ) : (
          <Button variant="default" onClick={() => setConfirming(true)}>
            {t('game.clocksToText')}
          </Button>
        ))}
      {failure ? (
        <Alert color="red" variant="light" role="alert" w="100%">
          {failure.message}
        </Alert>
      ) : null}
    </Group>
  );
}
