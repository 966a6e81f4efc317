import { Progress } from '@mantine/core';
import { useTranslation } from 'react-i18next';
import type { Results } from './next_moves';

// White, draw and black as the board's colours; the label on the light shares is dark.
const SHARES = [
  { part: 'white', color: 'gray.0', label: 'dark.9' },
  { part: 'draws', color: 'gray.5', label: 'dark.9' },
  { part: 'black', color: 'dark.8', label: 'gray.0' },
] as const;

// A share too thin to hold its number shows only its colour.
const LABELLED_PERCENT = 25;

// Shares of all the games with the move; games without a result leave the rest of the bar empty.
export function ResultsBar({ results, games }: { results: Results; games: number }) {
  const { t } = useTranslation();
  const percent = (count: number) => (games > 0 ? (100 * count) / games : 0);
  return (
    <Progress.Root size={16} radius="sm" miw={110} bd="1px solid var(--mantine-color-default-border)" className="results-bar" role="img" aria-label={t('gamesTree.results', { ...results })}>
      {SHARES.map(({ part, color, label }) => {
        const value = percent(results[part]);
        return (
          <Progress.Section key={part} value={value} color={color} aria-hidden>
            {value >= LABELLED_PERCENT && (
              <Progress.Label c={label} fz={10}>
                {Math.round(value)}%
              </Progress.Label>
            )}
          </Progress.Section>
        );
      })}
    </Progress.Root>
  );
}
