import { useTranslation } from 'react-i18next';
import type { GamesTree } from './fold_games';
import { results, type NextMove } from './next_moves';
import { ResultsBar } from './results_bar';
import { move_text } from './move_text';

export function NextMovesList({ tree, moves, on_choose }: { tree: GamesTree; moves: NextMove[]; on_choose: (move: NextMove) => void }) {
  const { t } = useTranslation();
  if (moves.length === 0) return <p className="hint">{t('gamesTree.noMoreMoves')}</p>;
  return (
    <table className="next-moves">
      <thead>
        <tr>
          <th>{t('gamesTree.move')}</th>
          <th>{t('gamesTree.games')}</th>
          <th>{t('gamesTree.resultsHeading')}</th>
        </tr>
      </thead>
      <tbody>
        {moves.map((move) => (
          <tr key={move.key}>
            <td>
              <button type="button" className="link-button" onClick={() => on_choose(move)}>
                {move_text(tree.nodes.get(move.key), move.san)}
              </button>
            </td>
            <td className="count">{move.gameIds.length}</td>
            <td>
              <ResultsBar results={results(tree, move.gameIds)} games={move.gameIds.length} />
            </td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}
