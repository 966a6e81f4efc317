import { useEffect, useId, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useSearchParams } from 'react-router';
import { useScreenTitle } from '../app/use_screen_title';
import type { Collection } from '../endpoints/collections';
import { PastePgnDialog } from '../imports/paste_pgn_dialog';
import { useImportFlow } from '../imports/use_import_flow';
import { usePreferences } from '../preferences/preferences_context';
import { is_type_filter, TYPE_FILTERS, visible_collections } from './collections_filter';
import './collections.css';
import { CollectionItem } from './collection_item';
import { KIND_LABELS } from './collection_kind';
import { CreateCollectionDialog } from './create_collection_dialog';
import { DeleteCollectionDialog } from './delete_collection_dialog';
import { EditCollectionDialog } from './edit_collection_dialog';
import { MyUsesDialog } from './my_uses_dialog';
import { RecentCollections } from './recent_collections_panel';
import type { CollectionDialog } from './row_menu';
import { ShareDialog } from './share_dialog';
import { TagsDialog } from './tags_dialog';
import { tolvek_collection } from './tolvek';
import { TransferDialog } from './transfer_dialog';
import { useCollections, useCollectionTags, useFailureText, useTolvek } from './use_collections';
import { useCollectionsView } from './use_collections_view';
import { useNarrowScreen } from './use_narrow_screen';
import { current_mode, offered_modes } from './view_mode';

type Open = { dialog: CollectionDialog; collection: Collection } | { dialog: 'transfer'; collection: Collection; target: Collection } | { dialog: 'new' } | { dialog: 'paste' };

// The type filters are collection kinds, plus "all".
const TYPE_LABELS: Record<string, string> = { all: 'collections.typeAll', ...KIND_LABELS };

export default function CollectionsScreen() {
  const { t, i18n } = useTranslation();
  const title = t('screens.home');
  useScreenTitle(title);
  const [prefs, setPrefs] = usePreferences();
  const [params, setParams] = useSearchParams();
  const [view, setView] = useCollectionsView();
  const [open, setOpen] = useState<Open | null>(null);
  const [dragged, setDragged] = useState<string | null>(null);
  const list = useCollections();
  const tolvek = useTolvek();
  const tags = useCollectionTags(false);
  const failure_text = useFailureText();
  const narrow = useNarrowScreen();
  const ids = { search: useId(), type: useId(), tag: useId() };

  // Links may ask for a type filter or the new-collection dialog once; the address then drops the request.
  useEffect(() => {
    const type = params.get('type');
    const wants_new = params.has('new');
    if (type === null && !wants_new) return;
    if (is_type_filter(type)) setView({ type });
    if (wants_new) setOpen({ dialog: 'new' });
    setParams(
      (current) => {
        current.delete('type');
        current.delete('new');
        return current;
      },
      { replace: true },
    );
  }, [params, setParams, setView]);

  const all = [...(list.data ?? []), ...(tolvek.data?.available ? [tolvek_collection(tolvek.data)] : [])];
  const shown = visible_collections(all, view, i18n.language);
  const modes = offered_modes(prefs.collectionViews, narrow);
  const mode = current_mode(modes, prefs.collectionViewMode);
  const by_id = (id: string) => all.find((c) => c.id === id);
  const close = () => setOpen(null);
  const flow = useImportFlow();

  return (
    <main className="screen collections-screen">
      <div className="screen-head">
        <h1>{title}</h1>
        <div className="collection-actions">
          <button type="button" onClick={() => setOpen({ dialog: 'paste' })}>
            {t('collections.pastePgn')}
          </button>
          <button type="button" className="primary" onClick={() => setOpen({ dialog: 'new' })}>
            {t('collections.new')}
          </button>
        </div>
      </div>
      <RecentCollections />
      <div className="collections-toolbar">
        <input
          id={ids.search}
          type="search"
          aria-label={t('collections.search')}
          placeholder={t('collections.search')}
          value={view.search}
          onChange={(event) => setView({ search: event.target.value })}
        />
        <select id={ids.type} aria-label={t('collections.typeFilter')} value={view.type} onChange={(event) => is_type_filter(event.target.value) && setView({ type: event.target.value })}>
          {TYPE_FILTERS.map((type) => (
            <option key={type} value={type}>
              {t(TYPE_LABELS[type] ?? type)}
            </option>
          ))}
        </select>
        {(tags.data?.length ?? 0) > 0 && (
          <select id={ids.tag} aria-label={t('collections.tagFilter')} value={view.tagId ?? ''} onChange={(event) => setView({ tagId: event.target.value || null })}>
            <option value="">{t('collections.allTags')}</option>
            {tags.data?.map((tag) => (
              <option key={tag.id} value={tag.id}>
                {tag.name}
              </option>
            ))}
          </select>
        )}
        <label className="check" title={t('uses.zoneHint')}>
          <input type="checkbox" checked={view.active} onChange={(event) => setView({ active: event.target.checked })} />
          {t('collections.active')}
        </label>
        <label className="check" title={t('uses.zoneHint')}>
          <input type="checkbox" checked={view.library} onChange={(event) => setView({ library: event.target.checked })} />
          {t('collections.library')}
        </label>
        {modes.length > 1 && (
          <div className="mode-switch" role="group" aria-label={t('collections.viewMode')}>
            {modes.map((m) => (
              <button key={m} type="button" aria-pressed={m === mode} onClick={() => setPrefs({ collectionViewMode: m })}>
                {t(`collections.view_${m}`)}
              </button>
            ))}
          </div>
        )}
      </div>
      {list.error ? (
        <p className="form-error" role="alert">
          {failure_text(list.error)}
        </p>
      ) : list.isPending ? (
        <p className="hint">{t('common.loading')}</p>
      ) : shown.length === 0 ? (
        <p className="hint">{t('collections.noneShown')}</p>
      ) : (
        <ul className={`collection-list ${mode}`} aria-label={title}>
          {shown.map((collection) => (
            <CollectionItem
              key={collection.id}
              collection={collection}
              dragged={dragged}
              on_drag={setDragged}
              on_drop={(source_id) => {
                const source = by_id(source_id);
                if (source) setOpen({ dialog: 'transfer', collection: source, target: collection });
              }}
              on_dialog={(dialog) => setOpen({ dialog, collection })}
            />
          ))}
        </ul>
      )}
      {open?.dialog === 'new' && <CreateCollectionDialog on_close={close} />}
      {open?.dialog === 'paste' && (
        <PastePgnDialog writable={(list.data ?? []).filter((c) => (c.role === 'editor' || c.role === 'admin') && c.historyYear === null)} flow={flow} on_close={close} />
      )}
      {flow.dialogs}
      {open?.dialog === 'transfer' && <TransferDialog source={open.collection} target={open.target} on_close={close} />}
      {open?.dialog === 'tags' && <TagsDialog collection={open.collection} on_close={close} />}
      {open?.dialog === 'share' && <ShareDialog collection={open.collection} on_close={close} />}
      {open?.dialog === 'edit' && <EditCollectionDialog collection={open.collection} on_close={close} />}
      {open?.dialog === 'my-uses' && <MyUsesDialog collection={open.collection} on_close={close} />}
      {open?.dialog === 'delete' && <DeleteCollectionDialog collection={open.collection} on_close={close} />}
    </main>
  );
}
