import { useTranslation } from 'react-i18next';
import type { CommentGroup } from './tree_comments';

export function TreeCommentsList({ groups, on_follow }: { groups: CommentGroup[]; on_follow: (gameId: string) => void }) {
  const { t } = useTranslation();
  if (groups.length === 0) return <p className="hint">{t('gamesTree.noComments')}</p>;
  return (
    <ul className="tree-comments">
      {groups.map((group) => (
        <li key={`${group.before}\n${group.after}`}>
          {group.before && <p className="comment-before">{group.before}</p>}
          {group.after && <p>{group.after}</p>}
          <ul className="comment-sources">
            {group.sources.map((source) => (
              <li key={`${source.gameId}:${source.san}`}>
                <button type="button" className="link-button" onClick={() => on_follow(source.gameId)}>
                  {source.game}
                </button>
                {source.san && <span className="hint"> {source.san}</span>}
              </li>
            ))}
          </ul>
        </li>
      ))}
    </ul>
  );
}
