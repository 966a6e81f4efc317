import { ApiError } from '../platform/api_error';

const SHARED_GAME = /^\/shared\/[A-Za-z0-9_-]+$/;
const DESKTOP_LINK = /^\/desktop-login\?s=[0-9a-f]{64}$/;

// Where a sign-in may send the user on: a shared game or a desktop-link approval, nothing else.
export function after_sign_in(next: string | null): string {
  return next !== null && (SHARED_GAME.test(next) || DESKTOP_LINK.test(next)) ? next : '/';
}

export function is_challenge(text: string | null): text is string {
  return text !== null && /^[0-9a-f]{64}$/.test(text);
}

// A catalogue key to show, or the text itself when the catalogue has nothing better.
export type ErrorText = { key: string } | { text: string };

export function sign_in_error(error: unknown, has_key: (key: string) => boolean): ErrorText {
  if (error instanceof ApiError && error.code && has_key(`login.errors.${error.code}`)) return { key: `login.errors.${error.code}` };
  if (error instanceof Error && error.message !== '') return { text: error.message };
  return { key: 'login.connectionError' };
}

export type RegisterField = 'name' | 'email' | 'password' | 'form';

// A refusal is shown beside the field its code names, else above the button.
export function register_error_field(code: string | undefined): RegisterField {
  for (const field of ['name', 'email', 'password'] as const) if (code?.includes(field)) return field;
  return 'form';
}
