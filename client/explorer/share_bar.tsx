// A count with its share of all the games, as a number and a bar.
export function ShareBar({ count, share }: { count: number; share: number }) {
  const percent = Math.round(share * 1000) / 10;
  return (
    <div className="ref-share">
      <span>
        {count.toLocaleString()} <span className="ref-percent">{percent}%</span>
      </span>
      <span className="ref-share-bar" aria-hidden="true">
        <span style={{ width: `${Math.min(100, share * 100)}%` }} />
      </span>
    </div>
  );
}
