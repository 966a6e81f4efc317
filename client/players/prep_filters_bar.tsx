import { Chip, Group, SegmentedControl, Select } from '@mantine/core';
import { useTranslation } from 'react-i18next';
import { PREP_GAME_TYPES, SINCE_YEARS, type PrepFilters } from './prep_filters';

// Colour, time controls, period and view of the current preparation.
export function PrepFiltersBar({ filters, on_change }: { filters: PrepFilters; on_change: (patch: Partial<PrepFilters>) => void }) {
  const { t } = useTranslation();
  return (
    <Group gap="md" wrap="wrap" className="prep-filters">
      <SegmentedControl
        size="xs"
        aria-label={t('preparation.colorLabel')}
        value={filters.color}
        onChange={(color) => on_change({ color: color as PrepFilters['color'] })}
        data={[
          { value: 'both', label: t('preparation.colorBoth') },
          { value: 'white', label: t('preparation.colorWhite') },
          { value: 'black', label: t('preparation.colorBlack') },
        ]}
      />
      <Chip.Group multiple value={filters.gameTypes} onChange={(gameTypes) => on_change({ gameTypes: PREP_GAME_TYPES.filter((type) => gameTypes.includes(type)) })}>
        <Group gap={4}>
          {PREP_GAME_TYPES.map((type) => (
            <Chip key={type} value={type} size="xs">
              {t(`collection.${type}`)}
            </Chip>
          ))}
        </Group>
      </Chip.Group>
      <Select
        size="xs"
        w={130}
        aria-label={t('preparation.periodLabel')}
        allowDeselect={false}
        value={filters.sinceYears === null ? 'all' : String(filters.sinceYears)}
        onChange={(value) => on_change({ sinceYears: value === 'all' || value === null ? null : Number(value) })}
        data={[{ value: 'all', label: t('preparation.sinceYearsAll') }, ...SINCE_YEARS.map((n) => ({ value: String(n), label: t('preparation.sinceYearsN', { count: n }) }))]}
      />
      <SegmentedControl
        size="xs"
        aria-label={t('preparation.viewLabel')}
        value={filters.view}
        onChange={(view) => on_change({ view: view as PrepFilters['view'] })}
        data={(['summary', 'list', 'board'] as const).map((view) => ({ value: view, label: t(`preparation.view_${view}`) }))}
      />
    </Group>
  );
}
