import { keepPreviousData, useQuery } from '@tanstack/react-query';
import type { PrepFirstMoves } from '../preferences/preferences';
import { encode_replies } from './first_moves';
import { prep_calls } from './prep_calls';
import { prep_pairs, summary_key, type PrepFilters } from './prep_filters';

const FIVE_MINUTES = 5 * 60_000;

export function usePrepSummary(filters: PrepFilters) {
  return useQuery({
    queryKey: ['prep-summary', summary_key(filters)],
    queryFn: () => prep_calls.summary(prep_pairs(filters, new Date().getFullYear())),
    staleTime: FIVE_MINUTES,
  });
}

// The side the user plays, and the first moves or replies it follows, re-key the coverage.
export function usePrepCoverage(filters: PrepFilters, side: 'white' | 'black', moves: PrepFirstMoves) {
  const follow = side === 'white' ? moves.white.join(',') : encode_replies(moves.black);
  const pairs: [string, string][] = [...prep_pairs(filters, new Date().getFullYear()), ['myColor', side]];
  if (follow) pairs.push([side === 'white' ? 'first' : 'reply', follow]);
  return useQuery({
    queryKey: ['prep-coverage', summary_key(filters), side, follow],
    queryFn: () => prep_calls.coverage(pairs),
    staleTime: FIVE_MINUTES,
    placeholderData: keepPreviousData,
  });
}
