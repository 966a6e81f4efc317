import { ApiError } from './api_error';
import type { ClientPlatform } from './client_platform';

// Fetch options as callers give them: a JSON text body and plain headers.
export interface RequestOptions extends Omit<RequestInit, 'body' | 'headers' | 'method'> {
  method?: string;
  body?: string;
  headers?: Record<string, string>;
}

// Later entries win, so callers may override any of the defaults.
export function request_headers(platform: ClientPlatform, token: string | null, caller: Record<string, string> = {}): Headers {
  const headers = new Headers({ 'Content-Type': 'application/json', 'X-Client-Platform': platform });
  // Training results count on the user's own calendar day.
  const zone = Intl.DateTimeFormat().resolvedOptions().timeZone;
  if (zone) headers.set('X-Time-Zone', zone);
  if (token) headers.set('Authorization', `Bearer ${token}`);
  for (const [name, value] of Object.entries(caller)) headers.set(name, value);
  return headers;
}

export function has_header(headers: Record<string, string> | undefined, name: string): boolean {
  const wanted = name.toLowerCase();
  return Object.keys(headers ?? {}).some((key) => key.toLowerCase() === wanted);
}

export function is_cancelled(error: unknown): boolean {
  return typeof error === 'object' && error !== null && (error as { name?: unknown }).name === 'AbortError';
}

export interface ErrorBody {
  error?: unknown;
  code?: unknown;
  [field: string]: unknown;
}

// An unreadable error body counts as empty.
export async function read_error_body(response: Response): Promise<ErrorBody> {
  try {
    const body: unknown = await response.json();
    return typeof body === 'object' && body !== null ? (body as ErrorBody) : {};
  } catch {
    return {};
  }
}

export function answer_error(response: Response, body: ErrorBody): ApiError {
  const message = typeof body.error === 'string' && body.error !== '' ? body.error : response.statusText;
  return new ApiError(response.status, message, typeof body.code === 'string' ? body.code : undefined, body);
}

export async function read_answer(response: Response): Promise<unknown> {
  return response.status === 204 ? undefined : response.json();
}
