import { Button, Group, Paper, Stack, Text } from '@mantine/core';
import { IconArrowLeft, IconFileText, IconPlayerPlay, IconRefresh } from '@tabler/icons-react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { SaveToCollection } from '../../open_pgn/save_to_collection';
import { SHARED_PGN_KEY } from '../../open_pgn/shared_pgn';
import { verdict, type GameEnd } from './game_rules';
import type { PracticeGame } from './practice_game';

const SHOWN_RESULT = { '1-0': '1–0', '0-1': '0–1', '1/2-1/2': '½–½' } as const;
const VERDICT_KEYS = { won: 'practice.goalWon', held: 'practice.goalHeld', missed: 'practice.goalMissed' } as const;

// The end of a game: result, reason, how the goal went, and what can be done with the game.
export function GameOverPanel({ game, end, pgn, on_retry, on_new_game, on_back }: { game: PracticeGame; end: GameEnd; pgn: string; on_retry: (() => void) | null; on_new_game: (() => void) | null; on_back: () => void }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const judged = game.setup.kind === 'position' ? verdict(game.setup.position.goal, end.result, game.user) : null;

  // The Open PGN page takes the game from the session store, as it does files handed over by the system.
  function open_pgn() {
    sessionStorage.setItem(SHARED_PGN_KEY, pgn);
    navigate('/open');
  }

  return (
    <Paper withBorder p="sm" radius="md" data-testid="game-over" data-result={end.result} data-reason={end.reason}>
      <Stack gap="xs">
        <Text fw={700} size="lg">
          {SHOWN_RESULT[end.result]} · {t(`blitz.over_${end.reason}`, { defaultValue: t('blitz.over') })}
        </Text>
        {judged && (
          <Text c={judged === 'missed' ? 'red' : 'teal'} data-testid="verdict">
            {t(VERDICT_KEYS[judged])}
          </Text>
        )}
        <Group gap="xs">
          {on_retry && (
            <Button size="compact-sm" leftSection={<IconRefresh size={16} />} onClick={on_retry}>
              {t('practice.tryAgain')}
            </Button>
          )}
          {on_new_game && (
            <Button size="compact-sm" leftSection={<IconPlayerPlay size={16} />} onClick={on_new_game}>
              {t('practice.newGame')}
            </Button>
          )}
          <Button size="compact-sm" variant="default" leftSection={<IconFileText size={16} />} onClick={open_pgn}>
            {t('practice.openPgn')}
          </Button>
          <Button size="compact-sm" variant="default" leftSection={<IconArrowLeft size={16} />} onClick={on_back}>
            {t('practice.backToCatalogue')}
          </Button>
        </Group>
        <SaveToCollection pgn={pgn} count={1} />
      </Stack>
    </Paper>
  );
}
