// Start-up recovery gives the server nine tries before it signs the user out locally.
export const RECOVERY_ATTEMPTS = 9;

export function recovery_delay(attempt: number): number {
  return Math.min(500 * 2 ** attempt, 4000);
}
