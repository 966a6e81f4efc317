import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { Link, useParams, useSearchParams } from 'react-router';
import { useScreenTitle } from '../app/use_screen_title';
import { useFailureText } from '../collections/use_collections';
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
  const failure_text = useFailureText();
  const heading = tree ? t('gamesTree.heading', { count: tree.games.length }) : t('screens.collectionTree');
  useScreenTitle(heading);

  return (
    <main className="screen games-tree-screen">
      <div className="games-tree-head">
        <h1>{heading}</h1>
        <Link to={`/collections/${encodeURIComponent(id)}`}>{t('gamesTree.backToCollection')}</Link>
      </div>
      {error ? (
        <p className="form-error" role="alert">
          {failure_text(error)}
        </p>
      ) : !answer || !tree ? (
        <p className="hint">{t('common.loading')}</p>
      ) : (
        <>
          {answer.truncated && <p className="games-tree-notice">{t('gamesTree.truncated', { total: answer.total, count: tree.games.length + tree.excluded.length })}</p>}
          {tree.excluded.length > 0 && <p className="games-tree-notice">{t('gamesTree.excluded', { count: tree.excluded.length })}</p>}
          {tree.games.length === 0 ? <p className="hint">{t('gamesTree.none')}</p> : <GamesTreeView key={`${id}?${ids ?? ''}`} tree={tree} />}
        </>
      )}
    </main>
  );
}
