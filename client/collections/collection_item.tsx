import { useState, type DragEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import type { Collection } from '../endpoints/collections';
import { can_transfer } from './collection_guards';
import { KindBadges } from './kind_badge';
import { collection_path, RowMenu, type CollectionDialog } from './row_menu';
import { TagChip } from './tag_chip';
import { TOLVEK_ID } from './tolvek';

const DRAG_TYPE = 'application/x-quillmate-collection';

interface ItemProps {
  collection: Collection;
  dragged: string | null;
  on_drag: (id: string | null) => void;
  on_drop: (source_id: string) => void;
  on_dialog: (dialog: CollectionDialog) => void;
}

// One collection as a card or a compact row; dragging it onto another offers to move its games.
export function CollectionItem({ collection, dragged, on_drag, on_drop, on_dialog }: ItemProps) {
  const { t } = useTranslation();
  const [over, setOver] = useState(false);
  const accepts = dragged !== null && can_transfer(dragged, collection.id);

  function drop(event: DragEvent) {
    event.preventDefault();
    setOver(false);
    const source = event.dataTransfer.getData(DRAG_TYPE) || dragged;
    if (source && can_transfer(source, collection.id)) on_drop(source);
  }

  return (
    <li
      className={`collection-item${over && accepts ? ' drop-target' : ''}`}
      draggable={collection.id !== TOLVEK_ID}
      onDragStart={(event) => {
        event.dataTransfer.setData(DRAG_TYPE, collection.id);
        event.dataTransfer.effectAllowed = 'copyMove';
        on_drag(collection.id);
      }}
      onDragEnd={() => on_drag(null)}
      onDragOver={(event) => {
        if (!accepts) return;
        event.preventDefault();
        setOver(true);
      }}
      onDragLeave={() => setOver(false)}
      onDrop={drop}
    >
      <div className="collection-head">
        {collection.isStarred && (
          <span className="star" aria-label={t('collections.starred')}>
            ★
          </span>
        )}
        <Link to={collection_path(collection.id)} className="collection-name">
          {collection.name}
        </Link>
        <RowMenu collection={collection} on_dialog={on_dialog} />
      </div>
      <div className="collection-meta">
        <KindBadges collection={collection} />
        <span className="hint">{t('collections.gameCount', { count: collection.gameCount })}</span>
      </div>
      {collection.description && <p className="collection-description">{collection.description}</p>}
      {collection.tags.length > 0 && (
        <div className="tag-row">
          {collection.tags.map((tag) => (
            <TagChip key={tag.id} tag={tag} />
          ))}
        </div>
      )}
    </li>
  );
}
