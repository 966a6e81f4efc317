import { Anchor, Button, Stack, Text } from '@mantine/core';
import { IconMessage, IconPlus } from '@tabler/icons-react';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { play_san } from '../chess/board_moves';
import type { ExplorerScope, NextMoveStats, PositionFilter } from '../endpoints/positions';
import type { GamesSort } from './games_columns';
import { PositionGames } from './position_games';

interface Props {
  fen: string;
  move: NextMoveStats;
  scope: ExplorerScope;
  filter: PositionFilter;
  // The featured games stand for the move only while nothing narrows or reorders the games.
  top_games_only: boolean;
  sort: GamesSort;
  on_open_game: (gameId: string) => void;
}

const elo = (rating: number | null) => (rating === null ? '' : ` (${rating})`);

// The games of an expanded move: its featured games, or every game of the position after it.
export function MoveGames({ fen, move, scope, filter, top_games_only, sort, on_open_game }: Props) {
  const { t } = useTranslation();
  const [extended, setExtended] = useState(false);
  const [own_sort, setOwnSort] = useState(sort);
  const after = play_san(fen, move.san)?.fen_after;

  if (top_games_only && !extended && move.topGames.length > 0) {
    return (
      <Stack gap={4} align="flex-start" className="ref-top-games">
        <ul>
          {move.topGames.map((game) => (
            <li key={game.gameId}>
              <Anchor component="button" type="button" size="sm" onClick={() => on_open_game(game.gameId)}>
                {game.white}
                {elo(game.whiteElo)} – {game.black}
                {elo(game.blackElo)} {game.result}
              </Anchor>
              <Text span size="xs" c="dimmed">
                {[game.year, game.event, game.collection].filter(Boolean).join(' · ')}
              </Text>
              {game.hasComments && <IconMessage size={14} className="ref-comments" aria-label={t('ref.hasComments')} />}
            </li>
          ))}
        </ul>
        {after && (
          <Button size="compact-xs" variant="subtle" leftSection={<IconPlus size={14} />} onClick={() => setExtended(true)}>
            {t('ref.moreGames')}
          </Button>
        )}
      </Stack>
    );
  }
  if (!after) return null;
  return <PositionGames fen={after} scope={scope} filter={filter} sort={own_sort} on_sort={setOwnSort} on_open_game={on_open_game} nested />;
}
