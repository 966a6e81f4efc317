import type { CSSProperties } from 'react';
import { Tooltip } from '@mantine/core';
import { useTranslation } from 'react-i18next';
import type { Playability } from './playability';

const COLORS = ['var(--mantine-color-red-6)', 'var(--mantine-color-yellow-6)', 'var(--mantine-primary-color-filled)', 'var(--mantine-color-green-6)'];
const HEIGHTS = [40, 60, 80, 100];

export function PlayabilityBars({ rating }: { rating: Playability }) {
  const { t } = useTranslation();
  const label = [
    `${t('engine.playabilityLabel')}: ${t(`engine.playability${rating.level}`)}`,
    `${t('engine.playabilityCount', { good: rating.good, total: rating.total })}${rating.atLeast ? ` ${t('engine.playabilityAtLeast')}` : ''}`,
    t('engine.playabilityHint'),
  ].join(' · ');
  return (
    <Tooltip label={label} multiline maw={320}>
      <span className="playability" role="img" aria-label={label} style={{ '--level-color': COLORS[rating.level] } as CSSProperties}>
        {HEIGHTS.map((height, index) => (
          <span key={height} className={index <= rating.level ? 'on' : ''} style={{ height: `${height}%` }} />
        ))}
      </span>
    </Tooltip>
  );
}
