import { useTranslation } from 'react-i18next';
import { ResultsBar } from '../games_tree/results_bar';
import { lichess_games } from './lichess_explorer';
import { ShareBar } from './share_bar';
import { useLichessMoves } from './use_lichess_moves';

// Moves of the Lichess opening explorer; shown only once it has answered.
export function LichessSection({ fen, on_play }: { fen: string; on_play: (san: string, uci: string) => void }) {
  const { t } = useTranslation();
  const answer = useLichessMoves(fen).data;
  if (!answer || answer.moves.length === 0) return null;
  const total = lichess_games(answer);
  return (
    <section className="ref-lichess" aria-label={t('ref.lichess')}>
      <h3>{t('ref.lichess')}</h3>
      <table className="ref-next-moves">
        <tbody>
          {answer.moves.map((move) => {
            const games = lichess_games(move);
            return (
              <tr key={move.uci}>
                <td>
                  <button type="button" className="link-button ref-san" onClick={() => on_play(move.san, move.uci)}>
                    {move.san}
                  </button>
                </td>
                <td className="count">
                  <ShareBar count={games} share={total > 0 ? games / total : 0} />
                </td>
                <td>
                  <ResultsBar results={move} games={games} />
                </td>
                <td className="ref-rating" title={t('ref.averageRating')}>
                  {move.averageRating === null ? '' : `⌀ ${move.averageRating}`}
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
    </section>
  );
}
