import { SegmentedControl, Group, Text } from '@mantine/core';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { PrepFirstMoves } from '../preferences/preferences';
import { CoverageCard } from './coverage_card';
import { user_side, type PrepFilters } from './prep_filters';
import { ChangesCard, FormCard, GapCard, LikelyCard, OpeningsCard, StyleCard } from './summary_cards';
import { usePrepCoverage, usePrepSummary } from './use_prep_answers';

interface Props {
  filters: PrepFilters;
  moves: PrepFirstMoves;
  on_moves: (moves: PrepFirstMoves) => void;
  on_line: (line: string[], side: 'white' | 'black') => void;
}

export function PrepSummaryView({ filters, moves, on_moves, on_line }: Props) {
  const { t } = useTranslation();
  const [chosen, setChosen] = useState<'white' | 'black'>('white');
  const side = user_side(filters.color, chosen);
  const their = side === 'white' ? 'black' : 'white';
  const summary = usePrepSummary(filters);
  const coverage = usePrepCoverage(filters, side, moves);
  const show = (line: string[]) => on_line(line, side);
  const data = summary.data;

  return (
    <div className="prep-summary">
      {filters.color === 'both' && (
        <Group gap="xs" className="prep-side">
          <Text size="sm">{t('prepSummary.iPlay')}</Text>
          <SegmentedControl
            size="xs"
            value={chosen}
            onChange={(value) => setChosen(value as 'white' | 'black')}
            data={[
              { value: 'white', label: t('preparation.colorWhite') },
              { value: 'black', label: t('preparation.colorBlack') },
            ]}
          />
        </Group>
      )}
      <div className="prep-cards">
        <LikelyCard coverage={coverage.data} on_line={show} />
        <GapCard side={side} coverage={coverage.data} on_line={show} />
        <FormCard form={data?.form} />
        <CoverageCard
          side={side}
          coverage={coverage.data}
          loading={coverage.isPending}
          dimmed={coverage.isPlaceholderData}
          failed={coverage.isError}
          moves={moves}
          on_moves={on_moves}
          on_line={show}
        />
        <StyleCard style={data?.style} title={t('prepSummary.styleTitle')} />
        <OpeningsCard openings={data?.openings[their]} />
        <ChangesCard trend={data?.ecoTrend ? { since: data.ecoTrend.since, ...data.ecoTrend[their] } : null} />
      </div>
    </div>
  );
}
