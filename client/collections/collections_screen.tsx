import { Alert, Button, Group, Loader, SimpleGrid, Stack, Table, Text, Title } from '@mantine/core';
import { IconClipboardText, IconPlus, IconSearch } from '@tabler/icons-react';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useSearchParams } from 'react-router';
import { useBreadcrumbs } from '../app/frame/breadcrumbs';
import { useScreenTitle } from '../app/use_screen_title';
import type { Collection } from '../endpoints/collections';
import { PastePgnDialog } from '../imports/paste_pgn_dialog';
import { useImportFlow } from '../imports/use_import_flow';
import { usePreferences } from '../preferences/preferences_context';
import { SearchView } from '../search/search_view';
import { is_type_filter, visible_collections } from './collections_filter';
import './collections.css';
import { CollectionsToolbar } from './collections_toolbar';
import { CollectionCard, CollectionRow, type ItemProps } from './collection_item';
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

export default function CollectionsScreen() {
  const { t, i18n } = useTranslation();
  const title = t('screens.home');
  useScreenTitle(title);
  useBreadcrumbs([{ label: t('nav.sections.collections') }]);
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
  const searching = params.get('games') === '1';
  const toggle_search = () =>
    setParams((current) => {
      if (searching) current.delete('games');
      else current.set('games', '1');
      return current;
    });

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
  const item = (collection: Collection): ItemProps => ({
    collection,
    dragged,
    on_drag: setDragged,
    on_drop: (source_id) => {
      const source = by_id(source_id);
      if (source) setOpen({ dialog: 'transfer', collection: source, target: collection });
    },
    on_dialog: (dialog) => setOpen({ dialog, collection }),
  });

  return (
    <Stack component="main" p="lg" gap="md">
      <Group justify="space-between" gap="sm">
        <Title order={1}>{title}</Title>
        <Group gap="sm">
          <Button variant={searching ? 'light' : 'default'} leftSection={<IconSearch size={18} />} aria-pressed={searching} onClick={toggle_search}>
            {t('searchGames.title')}
          </Button>
          <Button variant="default" leftSection={<IconClipboardText size={18} />} onClick={() => setOpen({ dialog: 'paste' })}>
            {t('collections.pastePgn')}
          </Button>
          <Button leftSection={<IconPlus size={18} />} onClick={() => setOpen({ dialog: 'new' })}>
            {t('collections.new')}
          </Button>
        </Group>
      </Group>
      {searching && <SearchView />}
      <RecentCollections />
      <CollectionsToolbar view={view} on_view={setView} tags={tags.data ?? []} modes={modes} mode={mode} on_mode={(m) => setPrefs({ collectionViewMode: m })} />
      {list.error ? (
        <Alert color="red" variant="light" role="alert">
          {failure_text(list.error)}
        </Alert>
      ) : list.isPending ? (
        <Group gap="sm">
          <Loader size="sm" />
          <Text c="dimmed">{t('common.loading')}</Text>
        </Group>
      ) : shown.length === 0 ? (
        <Text c="dimmed">{t('collections.noneShown')}</Text>
      ) : mode === 'cards' ? (
        <SimpleGrid component="ul" cols={{ base: 1, sm: 2, lg: 3, xl: 4 }} spacing="sm" className="collection-grid" aria-label={title}>
          {shown.map((collection) => (
            <CollectionCard key={collection.id} {...item(collection)} />
          ))}
        </SimpleGrid>
      ) : (
        <Table highlightOnHover verticalSpacing={6} aria-label={title}>
          <Table.Tbody>
            {shown.map((collection) => (
              <CollectionRow key={collection.id} {...item(collection)} />
            ))}
          </Table.Tbody>
        </Table>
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
    </Stack>
  );
}
