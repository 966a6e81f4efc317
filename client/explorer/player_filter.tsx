import { useTranslation } from 'react-i18next';
import { MAX_SEARCH_TEXT, type PlayerSearch } from './player_search';

export function PlayerFilter({ search, on_change }: { search: PlayerSearch; on_change: (search: PlayerSearch) => void }) {
  const { t } = useTranslation();
  return (
    <div className="ref-player-filter">
      <input
        type="search"
        value={search.text}
        maxLength={MAX_SEARCH_TEXT}
        placeholder={t('ref.playerFilter')}
        aria-label={t('ref.playerFilter')}
        onChange={(event) => on_change({ ...search, text: event.target.value })}
      />
      <label>
        <input type="checkbox" checked={search.white} onChange={(event) => on_change({ ...search, white: event.target.checked })} />
        {t('ref.playingWhite')}
      </label>
      <label>
        <input type="checkbox" checked={search.black} onChange={(event) => on_change({ ...search, black: event.target.checked })} />
        {t('ref.playingBlack')}
      </label>
    </div>
  );
}
