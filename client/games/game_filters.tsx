import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { DeletedFilter } from '../endpoints/games';
import { useMoveTags } from '../game_page/use_move_tags';
import { clean_eco, clean_min_elo, clear_filters, with_filter, type GameView } from './game_view';
import { RESULTS, SPEEDS } from './header_rules';

const DELETED: DeletedFilter[] = ['hide', 'all', 'only'];

export function GameFilters({ view, onChange }: { view: GameView; onChange: (next: GameView) => void }) {
  const { t } = useTranslation();
  const [search, setSearch] = useState(view.search);
  const [minElo, setMinElo] = useState(view.minElo === null ? '' : String(view.minElo));
  const move_tags = useMoveTags();
  const set = (patch: Parameters<typeof with_filter>[1]) => onChange(with_filter(view, patch));

  return (
    <form
      className="game-filters"
      onSubmit={(event) => {
        event.preventDefault();
        set({ search });
      }}
    >
      <input
        type="search"
        aria-label={t('collection.searchPlaceholder')}
        placeholder={t('collection.searchPlaceholder')}
        value={search}
        onChange={(event) => setSearch(event.target.value)}
        onBlur={() => search !== view.search && set({ search })}
      />
      <input
        className="eco-input"
        aria-label={t('gameHeader.eco')}
        placeholder={t('gameHeader.eco')}
        value={view.eco}
        onChange={(event) => set({ eco: clean_eco(event.target.value) })}
      />
      <select aria-label={t('gameHeader.result')} value={view.result} onChange={(event) => set({ result: event.target.value })}>
        {RESULTS.map((r) => (
          <option key={r} value={r}>
            {r === '' ? t('collection.anyResult') : r}
          </option>
        ))}
      </select>
      <select aria-label={t('gameHeader.speed')} value={view.gameType} onChange={(event) => set({ gameType: event.target.value })}>
        {SPEEDS.map((s) => (
          <option key={s} value={s}>
            {s === '' ? t('collection.anySpeed') : t(`gameHeader.speed_${s}`)}
          </option>
        ))}
      </select>
      <input
        className="elo-input"
        inputMode="numeric"
        aria-label={t('collection.minElo')}
        placeholder={t('collection.minElo')}
        value={minElo}
        onChange={(event) => setMinElo(event.target.value)}
        onBlur={() => {
          const value = clean_min_elo(minElo);
          setMinElo(value === null ? '' : String(value));
          if (value !== view.minElo) set({ minElo: value });
        }}
      />
      {(move_tags.length > 0 || view.tagId !== null) && (
        <select aria-label={t('collection.moveTagFilter')} value={view.tagId ?? ''} onChange={(event) => set({ tagId: event.target.value || null })}>
          <option value="">{t('collection.anyMoveTag')}</option>
          {move_tags.map((tag) => (
            <option key={tag.id} value={tag.id}>
              {tag.name}
            </option>
          ))}
        </select>
      )}
      <select aria-label={t('collection.deletedFilter')} value={view.showDeleted} onChange={(event) => set({ showDeleted: event.target.value as DeletedFilter })}>
        {DELETED.map((d) => (
          <option key={d} value={d}>
            {t(`collection.deleted_${d}`)}
          </option>
        ))}
      </select>
      <button
        type="button"
        onClick={() => {
          setMinElo('');
          onChange(clear_filters(view));
        }}
      >
        {t('collection.clearFilters')}
      </button>
    </form>
  );
}
