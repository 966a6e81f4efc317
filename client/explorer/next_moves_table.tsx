import { Fragment } from 'react';
import { useTranslation } from 'react-i18next';
import type { ExplorerScope, NextMoveStats, PositionFilter, PositionStats, TopPlayer } from '../endpoints/positions';
import { ResultsBar } from '../games_tree/results_bar';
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
  const columns = 4 + Number(top.classical) + Number(top.rapidBlitz) + Number(years);

  const sort_button = (column: MoveSortColumn, label: string, text: string) => (
    <button
      type="button"
      className="link-button"
      aria-label={label}
      aria-pressed={sort.column === column}
      onClick={() => props.on_sort(next_move_sort(sort, column))}
    >
      {text}
      {sort.column === column && (sort.dir === 'desc' ? ' ▾' : ' ▴')}
    </button>
  );

  const move_row = (move: NextMoveStats) => {
    const open = props.expanded === move.san;
    return (
      <Fragment key={move.san}>
        <tr onMouseEnter={() => preview.enter(move.san)} onMouseLeave={preview.leave}>
          <td>
            <button type="button" className="link-button ref-san" onClick={() => props.on_play(move.san, move.uci)}>
              {move.san}
            </button>
          </td>
          <td className="count">
            <ShareBar count={move.count} share={stats.total > 0 ? move.count / stats.total : 0} />
          </td>
          <td>
            <ResultsBar results={move} games={move.count} />
          </td>
          {top.classical && <td className="ref-top">{players(move.topClassical)}</td>}
          {top.rapidBlitz && <td className="ref-top">{players(move.topRapidBlitz)}</td>}
          {years && <td className="ref-years">{years_text(move.firstYear, move.lastYear)}</td>}
          <td>
            <button
              type="button"
              className="link-button"
              aria-expanded={open}
              aria-label={t('ref.gamesWith', { move: move.san })}
              onClick={() => props.on_expand(open ? null : move.san)}
            >
              {open ? '▾' : '▸'}
            </button>
          </td>
        </tr>
        {preview.preview?.san === move.san && preview.preview.line.length > 0 && (
          <tr className="ref-preview">
            <td colSpan={columns} aria-label={t('ref.previewLine')}>
              {move.san} {preview.preview.line.join(' ')}
            </td>
          </tr>
        )}
        {open && (
          <tr className="ref-move-games">
            <td colSpan={columns}>
              <MoveGames
                fen={props.fen}
                move={move}
                scope={props.scope}
                filter={props.filter}
                top_games_only={props.top_games_only}
                sort={props.games_sort}
                on_open_game={props.on_open_game}
              />
            </td>
          </tr>
        )}
      </Fragment>
    );
  };

  return (
    <table className="ref-next-moves">
      <thead>
        <tr>
          <th>{t('ref.move')}</th>
          <th>{sort_button('games', t('ref.games'), t('ref.games'))}</th>
          <th className="ref-result-sorts">
            {sort_button('white', t('ref.sortWhite'), '1-0')}
            {sort_button('draws', t('ref.sortDraws'), '½')}
            {sort_button('black', t('ref.sortBlack'), '0-1')}
          </th>
          {top.classical && <th>{t('ref.topClassical')}</th>}
          {top.rapidBlitz && <th>{t('ref.topRapidBlitz')}</th>}
          {years && <th>{t('ref.years')}</th>}
          <th />
        </tr>
      </thead>
      <tbody>
        {rows.shown.map(move_row)}
        {rows.others && (
          <tr className="ref-others">
            <td>
              <button type="button" className="link-button" aria-label={t('ref.showOtherMoves', { count: rows.others.moves.length })} onClick={props.on_unfold}>
                …
              </button>
            </td>
            <td className="count">
              <ShareBar count={rows.others.count} share={rows.others.share} />
            </td>
            <td>
              <ResultsBar results={rows.others} games={rows.others.count} />
            </td>
            <td colSpan={columns - 3} />
          </tr>
        )}
      </tbody>
    </table>
  );
}
