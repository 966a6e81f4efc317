import { eval_bar_percent, format_score } from './score';

// White's share of the bar; flipped boards read it from the other side.
export function EvalBar({ cp, mate, pending, reversed = false }: { cp: number | null; mate: number | null; pending: boolean; reversed?: boolean }) {
  const percent = eval_bar_percent(cp, mate);
  const text = pending ? '…' : format_score(cp, mate);
  return (
    <div className={`eval-bar${reversed ? ' reversed' : ''}`} role="meter" aria-valuemin={0} aria-valuemax={100} aria-valuenow={Math.round(percent)} aria-valuetext={text}>
      <div className="white-share" style={{ width: `${percent}%` }} />
      <span className="text">{text}</span>
    </div>
  );
}
