// Codes the client itself raises; servers add their own words (e.g. "account_suspended").
export type ClientErrorCode =
  | 'network'
  | 'cloud_session'
  | 'offline_readonly'
  | 'not_in_cloud'
  | 'no_local_backend'
  | 'live_locked';

// The one error of every REST call: screens show `message` and act on `code`.
export class ApiError extends Error {
  readonly status: number;
  readonly code: string | undefined;
  // The whole error answer, for refusals that carry more than a message (a duplicate file's earlier import).
  readonly body: Record<string, unknown>;

  constructor(status: number, message: string, code?: ClientErrorCode | (string & {}), body: Record<string, unknown> = {}) {
    super(message);
    this.name = 'ApiError';
    this.status = status;
    this.code = code;
    this.body = body;
  }
}
