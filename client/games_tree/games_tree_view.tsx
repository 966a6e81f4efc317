import { Button, CloseButton, Group, Paper, Stack, Text, Title } from '@mantine/core';
import { IconExternalLink } from '@tabler/icons-react';
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation, useNavigate } from 'react-router';
import { ReferenceExplorer } from '../explorer/reference_explorer';
import { RepertoirePanel } from '../training/repertoire_panel';
import { board_choice, board_fen, move_arrows } from './board_position';
import { follow_game } from './follow_game';
import { ROOT_KEY, type GamesTree } from './fold_games';
import { GamesTreeTabs, type TreeTab } from './games_tree_tabs';
import { games_here, next_moves, plain_san, type NextMove } from './next_moves';
import { NextMovesList } from './next_moves_list';
import { OpenedGameView } from './opened_game_view';
import { close_game, open_game as open_opened_game } from './opened_games';
import { TrailLine } from './trail_line';
import { TreeBoard } from './tree_board';
import { comment_groups, game_label } from './tree_comments';
import { TreeCommentsList } from './tree_comments_list';
import { choose, walk_key } from './tree_walk';
import { useTreeWalk } from './use_tree_walk';

// The tree tab: the board at the walked position, the moves the games play from it, and their comments.
export function GamesTreeView({ tree }: { tree: GamesTree }) {
  const { t, i18n } = useTranslation();
  const navigate = useNavigate();
  const location = useLocation();
  const collator = useMemo(() => new Intl.Collator(i18n.language), [i18n.language]);
  const first_next = (key: string) => next_moves(tree, key, collator)[0]?.key;
  const [walk, setWalk] = useTreeWalk(tree, location.pathname, location.search, first_next);
  const [followed, setFollowed] = useState<string | null>(null);
  const [tab, setTab] = useState<TreeTab>('tree');
  const [opened, setOpened] = useState<string[]>([]);

  // A step the tree no longer holds (it was fetched again) shows the start.
  const node = tree.nodes.get(walk_key(walk)) ?? tree.nodes.get(ROOT_KEY)!;
  const fen = board_fen(node);
  const moves = useMemo(() => next_moves(tree, node.key, collator), [tree, node.key, collator]);
  const arrows = useMemo(() => move_arrows(moves), [moves]);
  const last_move = useMemo((): [string, string] | null => (node.uci ? [node.uci.slice(0, 2), node.uci.slice(2, 4)] : null), [node.uci]);
  const groups = useMemo(() => comment_groups(tree, node.fen), [tree, node.fen]);
  const followed_game = tree.games.find((game) => game.id === followed);

  const play = (move: NextMove) => setWalk(choose(walk, move.key));
  function board_move(from: string, to: string): boolean {
    const move = board_choice(fen, from, to, moves);
    if (move) play(move);
    return move !== undefined;
  }
  // The explorer may offer moves no folded game plays; those leave the walk where it is.
  function explorer_move(san: string) {
    const move = moves.find((next) => plain_san(next.san) === plain_san(san));
    if (move) play(move);
  }
  // Games from the explorer's lists open beside the tree, for reading.
  function open_game(gameId: string) {
    setOpened(open_opened_game(opened, gameId));
    setTab({ game: gameId });
  }
  function close(gameId: string) {
    setOpened(close_game(opened, gameId));
    if (typeof tab === 'object' && tab.game === gameId) setTab('tree');
  }
  function follow(gameId: string) {
    setWalk(follow_game(tree, gameId, node.fen));
    setFollowed(gameId);
  }

  return (
    <div className="games-tree-body">
      <Stack gap="sm" className="games-tree-board">
        <TreeBoard fen={fen} last_move={last_move} arrows={arrows} on_move={board_move} />
        <TrailLine tree={tree} walk={walk} on_step={(cursor) => setWalk({ ...walk, cursor })} />
      </Stack>
      <Stack gap="sm" className="games-tree-panel">
        {followed_game && (
          <Paper withBorder px="sm" py={6} className="games-tree-banner" role="status">
            <Group gap="sm" justify="space-between" wrap="nowrap">
              <Text fw={600} size="sm" truncate="end">
                {game_label(followed_game)}
              </Text>
              <Group gap={4} wrap="nowrap">
                <Button size="xs" variant="light" leftSection={<IconExternalLink size={16} />} onClick={() => void navigate(`/games/${followed_game.id}?fen=${encodeURIComponent(fen)}`)}>
                  {t('gamesTree.openGame')}
                </Button>
                <CloseButton size="sm" aria-label={t('common.close')} onClick={() => setFollowed(null)} />
              </Group>
            </Group>
          </Paper>
        )}
        <GamesTreeTabs tab={tab} opened={opened} on_tab={setTab} on_close={close}>
          {tab === 'tree' ? (
            <Stack gap="lg">
              <section aria-label={t('gamesTree.nextMoves')}>
                <Text size="sm" c="dimmed" mb={4}>
                  {t('gamesTree.gamesHere', { count: games_here(tree, node.fen) })}
                </Text>
                <NextMovesList tree={tree} moves={moves} next_key={walk.trail[walk.cursor + 1]} on_choose={play} />
              </section>
              <section aria-labelledby="games-tree-comments">
                <Title order={2} size="h5" mb="xs" id="games-tree-comments">
                  {t('gamesTree.comments')}
                </Title>
                <TreeCommentsList groups={groups} on_follow={follow} />
              </section>
            </Stack>
          ) : typeof tab === 'object' ? (
            <OpenedGameView key={tab.game} id={tab.game} />
          ) : tab === 'repertoire' ? (
            <RepertoirePanel fen={fen} on_play={explorer_move} on_open_game={open_game} />
          ) : (
            <ReferenceExplorer
              key={tab}
              fen={fen}
              scope={tab === 'reference' ? { kind: 'reference' } : { kind: 'mine' }}
              on_play={explorer_move}
              on_open_game={open_game}
              active
            />
          )}
        </GamesTreeTabs>
      </Stack>
    </div>
  );
}
