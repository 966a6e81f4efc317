import { Anchor, Text } from '@mantine/core';
import { useTranslation } from 'react-i18next';
import type { CommentGroup } from './tree_comments';

export function TreeCommentsList({ groups, on_follow }: { groups: CommentGroup[]; on_follow: (gameId: string) => void }) {
  const { t } = useTranslation();
  if (groups.length === 0)
    return (
      <Text size="sm" c="dimmed">
        {t('gamesTree.noComments')}
      </Text>
    );
  return (
    <ul className="tree-comments">
      {groups.map((group) => (
        <li key={`${group.before}\n${group.after}`}>
          {group.before && (
            <Text size="sm" c="dimmed">
              {group.before}
            </Text>
          )}
          {group.after && <Text size="sm">{group.after}</Text>}
          <ul className="comment-sources">
            {group.sources.map((source) => (
              <li key={`${source.gameId}:${source.san}`}>
                <Anchor component="button" type="button" size="sm" onClick={() => on_follow(source.gameId)}>
                  {source.game}
                </Anchor>
                {source.san && (
                  <Text span size="sm" c="dimmed">
                    {' '}
                    {source.san}
                  </Text>
                )}
              </li>
            ))}
          </ul>
        </li>
      ))}
    </ul>
  );
}
