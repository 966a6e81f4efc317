import { useMutation } from '@tanstack/react-query';
import { useCallback, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { collections, type Collection } from '../endpoints/collections';
import { environment } from '../platform/environment';
import { has_zone, is_trainable } from './collection_kind';
import { TOLVEK_ID } from './tolvek';
import { useFailureText, useRefreshCollections } from './use_collections';
import { useDismissOnOutsideClick } from './use_dismiss';

export type CollectionDialog = 'tags' | 'share' | 'edit' | 'delete' | 'my-uses';

export const collection_path = (id: string) => `/collections/${encodeURIComponent(id)}`;

export function RowMenu({ collection, on_dialog }: { collection: Collection; on_dialog: (dialog: CollectionDialog) => void }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const refresh = useRefreshCollections();
  const failure_text = useFailureText();
  const [open, setOpen] = useState(false);
  const close_menu = useCallback(() => setOpen(false), []);
  const root = useDismissOnOutsideClick<HTMLDivElement>(open, close_menu);
  const change = useMutation({
    mutationFn: (run: () => Promise<unknown>) => run(),
    onSettled: () => refresh(),
  });

  const path = collection_path(collection.id);
  const id = collection.id;
  const admin = collection.role === 'admin';
  const archive = id === TOLVEK_ID;
  const act = (run: () => void) => () => {
    setOpen(false);
    run();
  };
  const items: [string, () => void][] = [[t('collections.menuOpen'), () => void navigate(path)]];
  if (!environment.in_desktop_shell) items.push([t('collections.menuOpenTab'), () => window.open(path, '_blank', 'noopener')]);
  if (!archive) {
    items.push([t('collections.menuCopyLink'), () => void navigator.clipboard?.writeText(new URL(path, window.location.href).href)]);
    items.push([
      t(collection.isStarred ? 'collections.unstar' : 'collections.star'),
      () => change.mutate(() => collections.update(id, { isStarred: !collection.isStarred })),
    ]);
    if (is_trainable(collection)) {
      items.push([
        t(collection.isTrainingEnabled ? 'collections.trainingOff' : 'collections.trainingOn'),
        () => change.mutate(() => collections.update(id, { isTrainingEnabled: !collection.isTrainingEnabled })),
      ]);
    }
    if (has_zone(collection)) {
      items.push([
        t(collection.isActive ? 'collections.toLibrary' : 'collections.toActive'),
        () => change.mutate(() => collections.set_active(id, !collection.isActive)),
      ]);
    }
    items.push([t('collectionTags.title'), () => on_dialog('tags')]);
    items.push([t('uses.myTitle'), () => on_dialog('my-uses')]);
    if (admin) {
      items.push([t('collections.edit'), () => on_dialog('edit')]);
      items.push([t('access.share'), () => on_dialog('share')]);
      items.push([t('collection.deleteTitle'), () => on_dialog('delete')]);
    }
  }

  return (
    <div className="row-menu" ref={root}>
      <button
        type="button"
        className="menu-button"
        aria-haspopup="menu"
        aria-expanded={open}
        aria-label={t('collections.menuFor', { name: collection.name })}
        onClick={() => setOpen(!open)}
      >
        ⋯
      </button>
      {open && (
        <div role="menu" className="menu">
          {items.map(([label, run]) => (
            <button key={label} type="button" role="menuitem" onClick={act(run)}>
              {label}
            </button>
          ))}
        </div>
      )}
      {change.error && (
        <p className="form-error" role="alert">
          {failure_text(change.error)}
        </p>
      )}
    </div>
  );
}
