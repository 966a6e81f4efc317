import { Button, Group, NumberInput, Select, TextInput } from '@mantine/core';
import { IconChess, IconFilter, IconFilterOff, IconSearch, IconX } from '@tabler/icons-react';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useCollections } from '../collections/use_collections';
import type { DeletedFilter } from '../endpoints/games';
import { useMoveTags } from '../game_page/use_move_tags';
import { usePreferences } from '../preferences/preferences_context';
import { side_marks } from '../training/repertoire_sides';
import { IconButton } from '../ui/icon_button';
import { PositionDialog } from './position_dialog';
import { clean_eco, clean_min_elo, clear_filters, with_filter, type GameView } from './game_view';
import { RESULTS, SPEEDS } from './header_rules';

const DELETED: DeletedFilter[] = ['hide', 'all', 'only'];

// The choice lists cannot hold an empty value: "any" stands for no filter.
const ANY = 'any';
const shown = (value: string) => value || ANY;
const chosen = (value: string | null) => (value === null || value === ANY ? '' : value);

export function GameFilters({ view, onChange }: { view: GameView; onChange: (next: GameView) => void }) {
  const { t } = useTranslation();
  const [search, setSearch] = useState(view.search);
  const [minElo, setMinElo] = useState(view.minElo === null ? '' : String(view.minElo));
  const [picking, setPicking] = useState(false);
  const move_tags = useMoveTags();
  const [preferences, change_preferences] = usePreferences();
  const repertoires = (useCollections().data ?? []).filter((entry) => entry.isRepertoireWhite || entry.isRepertoireBlack);
  const set = (patch: Parameters<typeof with_filter>[1]) => onChange(with_filter(view, patch));

  return (
    <Group
      component="form"
      gap="xs"
      className="game-filters"
      onSubmit={(event) => {
        event.preventDefault();
        set({ search });
      }}
    >
      <TextInput
        type="search"
        className="game-search"
        leftSection={<IconSearch size={16} />}
        aria-label={t('collection.searchPlaceholder')}
        placeholder={t('collection.searchPlaceholder')}
        value={search}
        onChange={(event) => setSearch(event.currentTarget.value)}
        onBlur={() => search !== view.search && set({ search })}
      />
      <TextInput w={80} aria-label={t('gameHeader.eco')} placeholder={t('gameHeader.eco')} value={view.eco} onChange={(event) => set({ eco: clean_eco(event.currentTarget.value) })} />
      <Select
        w={140}
        allowDeselect={false}
        aria-label={t('gameHeader.result')}
        value={shown(view.result)}
        data={RESULTS.map((r) => ({ value: shown(r), label: r === '' ? t('collection.anyResult') : r }))}
        onChange={(value) => set({ result: chosen(value) })}
      />
      <Select
        w={140}
        allowDeselect={false}
        aria-label={t('gameHeader.speed')}
        value={shown(view.gameType)}
        data={SPEEDS.map((s) => ({ value: shown(s), label: s === '' ? t('collection.anySpeed') : t(`gameHeader.speed_${s}`) }))}
        onChange={(value) => set({ gameType: chosen(value) })}
      />
      <TextInput
        w={120}
        inputMode="numeric"
        aria-label={t('collection.minElo')}
        placeholder={t('collection.minElo')}
        value={minElo}
        onChange={(event) => setMinElo(event.currentTarget.value)}
        onBlur={() => {
          const value = clean_min_elo(minElo);
          setMinElo(value === null ? '' : String(value));
          if (value !== view.minElo) set({ minElo: value });
        }}
      />
      {(repertoires.length > 0 || view.repId !== null) && (
        <Group gap={2} wrap="nowrap">
          <Select
            w={180}
            allowDeselect={false}
            aria-label={t('collection.matchRepertoire')}
            value={shown(view.repId ?? '')}
            data={[
              { value: ANY, label: t('collection.anyRepertoire') },
              ...repertoires.map((entry) => ({ value: entry.id, label: `${side_marks(entry.isRepertoireWhite, entry.isRepertoireBlack)} ${entry.name}` })),
            ]}
            onChange={(value) => set({ repId: chosen(value) || null })}
          />
          {/* The depth is the preference itself: changing it here changes it everywhere. */}
          {view.repId !== null && (
            <NumberInput
              w={90}
              min={1}
              max={50}
              allowDecimal={false}
              aria-label={t('collection.matchDepth')}
              title={t('collection.matchDepth')}
              value={preferences.repMoveDepth}
              onChange={(value) => typeof value === 'number' && value >= 1 && change_preferences({ repMoveDepth: value })}
            />
          )}
        </Group>
      )}
      {(move_tags.length > 0 || view.tagId !== null) && (
        <Select
          w={160}
          allowDeselect={false}
          aria-label={t('collection.moveTagFilter')}
          value={shown(view.tagId ?? '')}
          data={[{ value: ANY, label: t('collection.anyMoveTag') }, ...move_tags.map((tag) => ({ value: tag.id, label: tag.name }))]}
          onChange={(value) => set({ tagId: chosen(value) || null })}
        />
      )}
      <Group gap={2} wrap="nowrap">
        <Button variant={view.fen ? 'light' : 'default'} leftSection={<IconChess size={18} />} onClick={() => setPicking(true)}>
          {t(view.fen ? 'collection.positionSet' : 'collection.position')}
        </Button>
        {view.fen && (
          <IconButton label={t('collection.positionClear')} on_click={() => set({ fen: null })}>
            <IconX size={18} />
          </IconButton>
        )}
      </Group>
      {picking && (
        <PositionDialog
          fen={view.fen}
          title={t('collection.positionTitle')}
          apply={{ label: t('collection.positionApply'), icon: <IconFilter size={18} /> }}
          on_close={() => setPicking(false)}
          on_choose={(fen) => {
            setPicking(false);
            set({ fen });
          }}
        />
      )}
      <Select
        w={150}
        allowDeselect={false}
        aria-label={t('collection.deletedFilter')}
        value={view.showDeleted}
        data={DELETED.map((d) => ({ value: d, label: t(`collection.deleted_${d}`) }))}
        onChange={(value) => value && set({ showDeleted: value as DeletedFilter })}
      />
      <Button
        variant="subtle"
        leftSection={<IconFilterOff size={18} />}
        onClick={() => {
          setMinElo('');
          onChange(clear_filters(view));
        }}
      >
        {t('collection.clearFilters')}
      </Button>
    </Group>
  );
}
