import type { FollowedPlayer } from '../preferences/preferences';

// Followed players are matched by FIDE id.
export function toggle_followed(list: FollowedPlayer[], player: FollowedPlayer): FollowedPlayer[] {
  return list.some((entry) => entry.fideId === player.fideId) ? list.filter((entry) => entry.fideId !== player.fideId) : [...list, player];
}

export const is_followed = (list: FollowedPlayer[], fideId: number | null): boolean => fideId !== null && list.some((entry) => entry.fideId === fideId);

export interface FollowOffer {
  fideId: number;
  name: string;
  label: string;
}

// Search results that can be followed (those with a FIDE id, not followed yet); digits alone also offer that id.
export function followed_offers(query: string, results: { name: string; fideId: number | null; federation: string | null; standardElo: number | null; birthYear: number | null }[], followed: FollowedPlayer[]): FollowOffer[] {
  const offers: FollowOffer[] = results
    .filter((one): one is typeof one & { fideId: number } => one.fideId !== null)
    .map((one) => ({ fideId: one.fideId, name: one.name, label: [one.name, one.federation, one.standardElo, one.birthYear].filter(Boolean).join(' · ') }));
  if (/^\d+$/.test(query) && !offers.some((offer) => String(offer.fideId) === query)) offers.push({ fideId: Number(query), name: query, label: `FIDE ${query}` });
  return offers.filter((offer) => !is_followed(followed, offer.fideId));
}
