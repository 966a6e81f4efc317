import { Button, Group, SegmentedControl, Select, Stack, Text } from '@mantine/core';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Modal } from '../../ui/modal';
import { random_side } from './game_rules';
import type { Side } from './practice_catalogue';
import { ENGINE_LEVELS, TIME_CONTROLS, time_control, type TimeControl } from './practice_settings';

export interface FullGameChoice {
  key: string;
  colour: 'w' | 'random' | 'b';
  level: number;
}

export const FIRST_CHOICE: FullGameChoice = { key: '5+0', colour: 'w', level: 4 };

// Time control, colour and level of a game from the start; the choice lasts while the screen is open.
export function FullGameDialog({
  choice,
  previous_plies,
  engine_ready,
  on_start,
  on_close,
}: {
  choice: FullGameChoice;
  previous_plies: number | null;
  engine_ready: boolean;
  on_start: (choice: FullGameChoice, game: { control: TimeControl; user: Side; level: number }) => void;
  on_close: () => void;
}) {
  const { t } = useTranslation();
  const [chosen, setChosen] = useState(choice);
  const elo = ENGINE_LEVELS[chosen.level - 1]?.elo;
  return (
    <Modal title={t('practice.cat_game')} on_close={on_close}>
      <Stack gap="md">
        <Text size="sm">{t('practice.fullGameIntro')}</Text>
        <Select
          label={t('practice.timeControl')}
          data={TIME_CONTROLS.map((c) => c.key)}
          value={chosen.key}
          onChange={(key) => key && setChosen({ ...chosen, key })}
          allowDeselect={false}
        />
        <Stack gap={4}>
          <Text size="sm" fw={500}>
            {t('practice.color')}
          </Text>
          <SegmentedControl
            aria-label={t('practice.color')}
            value={chosen.colour}
            onChange={(colour) => setChosen({ ...chosen, colour: colour as FullGameChoice['colour'] })}
            data={[
              { value: 'w', label: t('practice.white') },
              { value: 'random', label: t('practice.random') },
              { value: 'b', label: t('practice.black') },
            ]}
          />
        </Stack>
        <Group gap="xs" align="flex-end">
          <Select
            label={t('blitz.level')}
            data={ENGINE_LEVELS.map((l) => String(l.n))}
            value={String(chosen.level)}
            onChange={(level) => level && setChosen({ ...chosen, level: Number(level) })}
            allowDeselect={false}
            w={110}
          />
          <Text size="sm" c="dimmed" mb={8}>
            {t('practice.elo', { elo })}
          </Text>
        </Group>
        {!engine_ready && (
          <Text size="sm" c="dimmed" role="status">
            {t('practice.loadingEngine')}
          </Text>
        )}
        <Group justify="flex-end">
          <Button
            onClick={() =>
              on_start(chosen, { control: time_control(chosen.key), level: chosen.level, user: chosen.colour === 'random' ? random_side(previous_plies) : chosen.colour })
            }
          >
            {t('practice.startGame')}
          </Button>
        </Group>
      </Stack>
    </Modal>
  );
}
