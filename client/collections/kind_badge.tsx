import { useTranslation } from 'react-i18next';
import type { Collection } from '../endpoints/collections';
import { collection_kind, has_zone, KIND_LABELS } from './collection_kind';

export function KindBadges({ collection }: { collection: Collection }) {
  const { t } = useTranslation();
  const kind = collection_kind(collection);
  return (
    <span className="badges">
      <span className={`badge kind-${kind}`}>{t(KIND_LABELS[kind])}</span>
      {collection.role === 'reader' && <span className="badge read-only">{t('access.readOnlyBadge')}</span>}
      {has_zone(collection) && !collection.isActive && <span className="badge">{t('collections.library')}</span>}
    </span>
  );
}
