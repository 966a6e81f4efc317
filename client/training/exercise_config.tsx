import { Button, Chip, Group, NumberInput, SegmentedControl, Stack, Text, Tooltip } from '@mantine/core';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { ExerciseCategory } from '../endpoints/collections';
import { clamp_size, goal_size, ORDER_KEY, quick_sizes, read_order, SIZE_MAX, SIZE_MIN, type ExerciseOrder } from './exercise_select';

const INTRO: Record<ExerciseCategory, string> = {
  tactics: 'drill.tactics.intro',
  calculation: 'drill.calculation.intro',
  endgames: 'endgames.intro',
  strategy: 'drill.strategy.intro',
};

function stored_order(): ExerciseOrder {
  try {
    return read_order(window.localStorage.getItem(ORDER_KEY));
  } catch {
    return 'ordered';
  }
}

export interface ConfigProps {
  category: ExerciseCategory;
  available: number;
  pending: number;
  goal_left: number | null;
  on_start: (size: number, order: ExerciseOrder) => void;
}

// How many exercises, in which order.
export function ExerciseConfig({ category, available, pending, goal_left, on_start }: ConfigProps) {
  const { t } = useTranslation();
  // Until the user picks a number, the size follows today's goal.
  const [picked, setPicked] = useState<number | null>(null);
  const [other, setOther] = useState(false);
  const [order, setOrder] = useState(stored_order);
  const max = Math.max(SIZE_MIN, Math.min(SIZE_MAX, available));
  const size = Math.min(max, picked ?? goal_size(goal_left));
  const quick = quick_sizes(available);

  function choose_order(value: string) {
    const next = read_order(value);
    setOrder(next);
    try {
      window.localStorage.setItem(ORDER_KEY, next);
    } catch {
      // The choice then lasts for this screen only.
    }
  }

  return (
    <Stack p="md" gap="md" maw={640} data-state="config">
      <Text>{t(INTRO[category])}</Text>
      <Stack gap="xs">
        <Text fw={600}>
          {t('endgames.howMany')} ({t('endgames.available', { count: available })} · {t('endgames.pending', { count: pending })})
        </Text>
        {goal_left !== null && goal_left > 0 && <Text size="sm">{t('endgames.goalLeft', { count: goal_left })}</Text>}
        <Group gap="xs">
          {quick.map((n) => (
            <Chip key={n} checked={!other && size === n} onChange={() => {
                setOther(false);
                setPicked(n);
              }}>
              {n}
            </Chip>
          ))}
          <Chip checked={other || !quick.includes(size)} onChange={() => setOther(true)}>
            {t('endgames.other')}
          </Chip>
        </Group>
        {(other || !quick.includes(size)) && (
          <NumberInput
            aria-label={t('endgames.howMany')}
            w={120}
            min={SIZE_MIN}
            max={max}
            value={size}
            onChange={(value) => setPicked(typeof value === 'number' ? clamp_size(Math.min(value, max)) : SIZE_MIN)}
          />
        )}
      </Stack>
      <Stack gap="xs">
        <Text fw={600}>{t('endgames.order')}</Text>
        <SegmentedControl
          w="fit-content"
          value={order}
          onChange={choose_order}
          data={[
            { value: 'ordered', label: <Tooltip label={t('endgames.inOrderHint')}><span>{t('endgames.inOrder')}</span></Tooltip> },
            { value: 'random', label: <Tooltip label={t('endgames.randomHint')}><span>{t('endgames.random')}</span></Tooltip> },
          ]}
        />
        {category === 'strategy' && (
          <Text size="sm" c="dimmed">
            {t('endgames.strategyOrderHint')}
          </Text>
        )}
      </Stack>
      <Group>
        <Button onClick={() => on_start(Math.max(SIZE_MIN, size), order)}>{t('endgames.start')}</Button>
      </Group>
    </Stack>
  );
}
