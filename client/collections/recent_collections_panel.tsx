import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import { collection_path } from './row_menu';
import { useRecentCollections } from './use_recent_collections';

export function RecentCollections() {
  const { t } = useTranslation();
  const recent = useRecentCollections();
  if (recent.length === 0) return null;
  return (
    <nav className="recent-collections" aria-label={t('collections.recent')}>
      <span className="hint">{t('collections.recent')}</span>
      {recent.map((entry) => (
        <Link key={entry.id} to={collection_path(entry.id)}>
          {entry.name}
        </Link>
      ))}
    </nav>
  );
}
