import { useQuery } from '@tanstack/react-query';
import { card_query } from './player_card_dialog';
import { fide_history_query } from './player_rating';
import type { PlayerRef } from './players_calls';
import type { RatingPoint } from './rating_chart';

// A player's classical ratings for the game view: FIDE's history when it draws a line, else those found in the games.
export function usePlayerSeries(ref: PlayerRef): { points: RatingPoint[]; loading: boolean } {
  const card_first = ref.fideId == null;
  const card = useQuery({ ...card_query(ref), enabled: card_first });
  const fide_id = ref.fideId ?? card.data?.player?.fideId ?? null;
  const fide = useQuery({ ...fide_history_query(fide_id ?? 0), enabled: fide_id !== null });
  const fide_points = fide.data?.classical ?? [];
  const fide_usable = fide_points.length >= 2;
  const fallback = useQuery({ ...card_query(ref), enabled: !card_first && (fide.isError || (fide.isSuccess && !fide_usable)) });
  if (fide_usable) return { points: fide_points, loading: false };
  const history = (card.data ?? fallback.data)?.eloHistory ?? [];
  const loading = (card_first && card.isPending) || (fide_id !== null && fide.isPending) || fallback.isFetching;
  return { points: history, loading };
}
