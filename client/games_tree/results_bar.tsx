import { useTranslation } from 'react-i18next';
import type { Results } from './next_moves';
import './results_bar.css';

// Shares of all the games with the move; games without a result leave the rest of the bar empty.
export function ResultsBar({ results, games }: { results: Results; games: number }) {
  const { t } = useTranslation();
  const share = (count: number) => `${games > 0 ? (100 * count) / games : 0}%`;
  return (
    <div className="results-bar" role="img" aria-label={t('gamesTree.results', { ...results })}>
      <span className="white" style={{ width: share(results.white) }} />
      <span className="draws" style={{ width: share(results.draws) }} />
      <span className="black" style={{ width: share(results.black) }} />
    </div>
  );
}
