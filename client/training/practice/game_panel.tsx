import { Alert, Button, Group, Paper, Stack, Text, Title } from '@mantine/core';
import { IconArrowsUpDown, IconFlag, IconRefresh } from '@tabler/icons-react';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { LevelDots } from './catalogue_panel';
import { clock_text, LOW_TIME_MS, time_left } from './game_clock';
import { numbered_moves } from './game_rules';
import type { Side } from './practice_catalogue';
import type { ThemeText } from './practice_list';
import { turn_of, type PracticeGame } from './practice_game';
import { now } from './use_practice_game';

// Above the board in a position: what it is, who plays what, and the hint on request.
export function PracticeCard({ game, text }: { game: PracticeGame; text: ThemeText }) {
  const { t } = useTranslation();
  const [hint, setHint] = useState(false);
  if (game.setup.kind !== 'position') return null;
  const { position } = game.setup;
  return (
    <Paper withBorder p="sm" radius="md" data-testid="practice-card">
      <Group justify="space-between" align="flex-start">
        <div>
          <Title order={2} size="h5">
            {text.title} #{position.n}
          </Title>
          <Text size="sm">
            {t(game.user === 'w' ? 'practice.youPlayWhite' : 'practice.youPlayBlack')} · {t(`practice.goal_${position.goal}`)}
            {turn_of(game.start_fen) !== game.user && ` · ${t('practice.engineFirst')}`}
          </Text>
          <LevelDots level={position.level} />
        </div>
        {text.hint && (
          <Button variant="subtle" size="compact-sm" onClick={() => setHint(!hint)}>
            {t(hint ? 'practice.hideHint' : 'practice.showHint')}
          </Button>
        )}
      </Group>
      {hint && (
        <Text size="sm" mt="xs">
          {text.hint}
        </Text>
      )}
    </Paper>
  );
}

// One side's line: its clock in a full game, else who plays it.
export function PlayerLine({ game, side }: { game: PracticeGame; side: Side }) {
  const { t } = useTranslation();
  const name = side === game.user ? t('blitz.you') : `Stockfish · ${t('blitz.level')} ${game.setup.level}`;
  if (!game.clocks) {
    return (
      <Text size="sm" data-side={side}>
        {name}
      </Text>
    );
  }
  const left = time_left(game.clocks, side, now());
  const moving = game.clocks.running && game.clocks.turn === side;
  return (
    <Group justify="space-between" className="practice-clock" data-side={side} data-low={left < LOW_TIME_MS || undefined} data-out={left === 0 || undefined} data-moving={moving || undefined}>
      <Text size="sm">{name}</Text>
      <Text size="lg" ff="monospace" fw={700} data-testid={`clock-${side}`}>
        {clock_text(left)}
      </Text>
    </Group>
  );
}

export function MoveList({ game }: { game: PracticeGame }) {
  const { t } = useTranslation();
  const moves = numbered_moves(game.start_fen, game.sans);
  if (moves.length === 0) return <Text c="dimmed" size="sm">{t('blitz.noMoves')}</Text>;
  return (
    <Text size="sm" className="practice-moves" aria-label={t('blitz.moves')} data-testid="practice-moves">
      {moves.map((move, index) => (
        <span key={index}>
          {move.number && <em>{move.number}</em>}
          {move.san}{' '}
        </span>
      ))}
    </Text>
  );
}

export function PlayButtons({ on_flip, on_resign, can_resign }: { on_flip: () => void; on_resign: () => void; can_resign: boolean }) {
  const { t } = useTranslation();
  return (
    <Group gap="xs">
      <Button variant="default" size="compact-sm" leftSection={<IconArrowsUpDown size={16} />} onClick={on_flip}>
        {t('blitz.flip')}
      </Button>
      {can_resign && (
        <Button variant="default" color="red" size="compact-sm" leftSection={<IconFlag size={16} />} onClick={on_resign}>
          {t('blitz.resign')}
        </Button>
      )}
    </Group>
  );
}

export function EngineFailure({ on_retry }: { on_retry: () => void }) {
  const { t } = useTranslation();
  return (
    <Alert color="red" variant="light" role="alert">
      <Stack gap="xs" align="flex-start">
        {t('practice.engineFailed')}
        <Button size="compact-sm" leftSection={<IconRefresh size={16} />} onClick={on_retry}>
          {t('practice.tryAgain')}
        </Button>
      </Stack>
    </Alert>
  );
}
