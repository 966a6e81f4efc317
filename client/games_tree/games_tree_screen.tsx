import { Alert, Button, Group, Loader, Stack, Text, Title, useDirection } from '@mantine/core';
import { IconArrowLeft, IconArrowRight, IconInfoCircle } from '@tabler/icons-react';
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { Link, useParams, useSearchParams } from 'react-router';
import { useBreadcrumbs } from '../app/frame/breadcrumbs';
import { useScreenTitle } from '../app/use_screen_title';
import { useFailureText } from '../collections/use_collections';
import { useCollectionRecord } from '../games/use_game_list';
import { GamesTreeView } from './games_tree_view';
import './games_tree.css';
import { tree_request } from './tree_request';
import { useGamesTree } from './use_games_tree';

// The route /collections/{id}/tree: the collection's games, or those in `?ids=`, folded into one tree.
export default function GamesTreeScreen() {
  const { t, i18n } = useTranslation();
  const { id = '' } = useParams();
  const [search] = useSearchParams();
  const ids = search.get('ids');
  const request = useMemo(() => tree_request(id, ids), [id, ids]);
  const { answer, tree, error } = useGamesTree(request, i18n.language);
  const collection = useCollectionRecord(id).data;
  const failure_text = useFailureText();
  const Back = useDirection().dir === 'rtl' ? IconArrowRight : IconArrowLeft;
  const heading = tree ? t('gamesTree.heading', { count: tree.games.length }) : t('screens.collectionTree');
  const collection_path = `/collections/${encodeURIComponent(id)}`;
  useScreenTitle(heading);
  useBreadcrumbs([
    { label: t('nav.sections.collections'), to: '/collections' },
    { label: collection ? collection.shortName || collection.name : t('screens.collection'), to: collection_path },
    { label: t('screens.collectionTree') },
  ]);

  const notice = (text: string) => (
    <Alert variant="light" color="yellow" icon={<IconInfoCircle size={18} />} py="xs" className="games-tree-notice">
      {text}
    </Alert>
  );

  return (
    <Stack component="main" p="lg" gap="md" className="games-tree-screen">
      <Group justify="space-between" gap="md">
        <Title order={1} size="h2">
          {heading}
        </Title>
        <Button variant="subtle" component={Link} to={collection_path} leftSection={<Back size={18} />}>
          {t('gamesTree.backToCollection')}
        </Button>
      </Group>
      {error ? (
        <Alert color="red" variant="light" role="alert">
          {failure_text(error)}
        </Alert>
      ) : !answer || !tree ? (
        <Loader size="sm" aria-label={t('common.loading')} />
      ) : (
        <>
          {answer.truncated && notice(t('gamesTree.truncated', { total: answer.total, count: tree.games.length + tree.excluded.length }))}
          {tree.excluded.length > 0 && notice(t('gamesTree.excluded', { count: tree.excluded.length }))}
          {tree.games.length === 0 ? (
            <Text c="dimmed">{t('gamesTree.none')}</Text>
          ) : (
            <GamesTreeView key={`${id}?${ids ?? ''}`} tree={tree} />
          )}
        </>
      )}
    </Stack>
  );
}
