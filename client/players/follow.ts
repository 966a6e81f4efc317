import type { FollowedPlayer } from '../preferences/preferences';

// Followed players are matched by FIDE id.
export function toggle_followed(list: FollowedPlayer[], player: FollowedPlayer): FollowedPlayer[] {
  return list.some((entry) => entry.fideId === player.fideId) ? list.filter((entry) => entry.fideId !== player.fideId) : [...list, player];
}

export const is_followed = (list: FollowedPlayer[], fideId: number | null): boolean => fideId !== null && list.some((entry) => entry.fideId === fideId);
