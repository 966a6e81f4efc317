import { result_shares, type Results } from './score';

// Wins, draws and losses side by side, each as its share of the games.
export function WdlBar({ results, label }: { results: Results; label: string }) {
  const shares = result_shares(results);
  return (
    <div className="wdl-bar" role="img" aria-label={label}>
      {shares.map((share, i) => (
        <span key={i} style={{ inlineSize: `${share}%` }} />
      ))}
    </div>
  );
}
