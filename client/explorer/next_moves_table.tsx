import { Group, Table, UnstyledButton, useDirection } from '@mantine/core';
import { IconChevronDown, IconChevronLeft, IconChevronRight, IconDots } from '@tabler/icons-react';
import { Fragment } from 'react';
import { useTranslation } from 'react-i18next';
import type { ExplorerScope, NextMoveStats, PositionFilter, PositionStats, TopPlayer } from '../endpoints/positions';
import { ResultsBar } from '../games_tree/results_bar';
import { DataTable, SortButton } from '../ui/data_table';
import { IconButton } from '../ui/icon_button';
import type { GamesSort } from './games_columns';
import { MoveGames } from './move_games';
import { fold_moves, next_move_sort, sort_moves, type MoveSort, type MoveSortColumn } from './next_move_rows';
import { ShareBar } from './share_bar';
import type { TopColumns } from './speed';
import { useLinePreview } from './use_line_preview';
import { any_years, years_text } from './years_text';

interface Props {
  fen: string;
  scope: ExplorerScope;
  filter: PositionFilter;
  stats: PositionStats;
  sort: MoveSort;
  on_sort: (sort: MoveSort) => void;
  top: TopColumns;
  unfolded: boolean;
  on_unfold: () => void;
  expanded: string | null;
  on_expand: (san: string | null) => void;
  top_games_only: boolean;
  games_sort: GamesSort;
  on_play: (san: string, uci: string) => void;
  on_open_game: (gameId: string) => void;
}

const players = (list: TopPlayer[]) => list.map((player) => `${player.name} ${player.elo}`).join(', ');

export function NextMovesTable(props: Props) {
  const { t } = useTranslation();
  const { stats, sort, top } = props;
  const rows = fold_moves(sort_moves(stats.nextMoves, sort), stats.total, props.unfolded);
  const years = any_years(stats.nextMoves);
  const preview = useLinePreview(props.fen, props.scope, props.filter);
  // A folded move's arrow points along the reading direction.
  const Folded = useDirection().dir === 'rtl' ? IconChevronLeft : IconChevronRight;
  const columns = 4 + Number(top.classical) + Number(top.rapidBlitz) + Number(years);

  const sort_button = (column: MoveSortColumn, label: string, text: string) => (
    <SortButton aria-label={label} aria-pressed={sort.column === column} sorted={sort.column === column ? sort.dir : null} on_click={() => props.on_sort(next_move_sort(sort, column))}>
      {text}
    </SortButton>
  );

  const move_row = (move: NextMoveStats) => {
    const open = props.expanded === move.san;
    return (
      <Fragment key={move.san}>
        <Table.Tr data-selected={open || undefined} onMouseEnter={() => preview.enter(move.san)} onMouseLeave={preview.leave}>
          <Table.Td>
            <UnstyledButton fw={700} fz="sm" dir="ltr" className="ref-san" onClick={() => props.on_play(move.san, move.uci)}>
              {move.san}
            </UnstyledButton>
          </Table.Td>
          <Table.Td className="count" data-numeric>
            <ShareBar count={move.count} share={stats.total > 0 ? move.count / stats.total : 0} />
          </Table.Td>
          <Table.Td>
            <ResultsBar results={move} games={move.count} />
          </Table.Td>
          {top.classical && <Table.Td className="ref-top">{players(move.topClassical)}</Table.Td>}
          {top.rapidBlitz && <Table.Td className="ref-top">{players(move.topRapidBlitz)}</Table.Td>}
          {years && (
            <Table.Td data-numeric>
              <span dir="ltr">{years_text(move.firstYear, move.lastYear)}</span>
            </Table.Td>
          )}
          <Table.Td>
            <IconButton label={t('ref.gamesWith', { move: move.san })} size="sm" aria-expanded={open} on_click={() => props.on_expand(open ? null : move.san)}>
              {open ? <IconChevronDown size={16} /> : <Folded size={16} />}
            </IconButton>
          </Table.Td>
        </Table.Tr>
        {preview.preview?.san === move.san && preview.preview.line.length > 0 && (
          <Table.Tr className="ref-preview">
            <Table.Td colSpan={columns} aria-label={t('ref.previewLine')}>
              <span dir="ltr">
                {move.san} {preview.preview.line.join(' ')}
              </span>
            </Table.Td>
          </Table.Tr>
        )}
        {open && (
          <Table.Tr className="ref-move-games">
            <Table.Td colSpan={columns}>
              <MoveGames
                fen={props.fen}
                move={move}
                scope={props.scope}
                filter={props.filter}
                top_games_only={props.top_games_only}
                sort={props.games_sort}
                on_open_game={props.on_open_game}
              />
            </Table.Td>
          </Table.Tr>
        )}
      </Fragment>
    );
  };

  return (
    <DataTable className="ref-next-moves">
      <Table.Thead>
        <Table.Tr>
          <Table.Th>{t('ref.move')}</Table.Th>
          <Table.Th data-numeric>{sort_button('games', t('ref.games'), t('ref.games'))}</Table.Th>
          <Table.Th>
            <Group gap="xs" wrap="nowrap">
              {sort_button('white', t('ref.sortWhite'), '1-0')}
              {sort_button('draws', t('ref.sortDraws'), '½')}
              {sort_button('black', t('ref.sortBlack'), '0-1')}
            </Group>
          </Table.Th>
          {top.classical && <Table.Th>{t('ref.topClassical')}</Table.Th>}
          {top.rapidBlitz && <Table.Th>{t('ref.topRapidBlitz')}</Table.Th>}
          {years && <Table.Th data-numeric>{t('ref.years')}</Table.Th>}
          <Table.Th />
        </Table.Tr>
      </Table.Thead>
      <Table.Tbody>
        {rows.shown.map(move_row)}
        {rows.others && (
          <Table.Tr className="ref-others">
            <Table.Td>
              <IconButton label={t('ref.showOtherMoves', { count: rows.others.moves.length })} size="sm" on_click={props.on_unfold}>
                <IconDots size={16} />
              </IconButton>
            </Table.Td>
            <Table.Td className="count" data-numeric>
              <ShareBar count={rows.others.count} share={rows.others.share} />
            </Table.Td>
            <Table.Td>
              <ResultsBar results={rows.others} games={rows.others.count} />
            </Table.Td>
            <Table.Td colSpan={columns - 3} />
          </Table.Tr>
        )}
      </Table.Tbody>
    </DataTable>
  );
}
