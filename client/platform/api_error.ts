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

  constructor(status: number, message: string, code?: ClientErrorCode | (string & {})) {
    super(message);
    this.name = 'ApiError';
    this.status = status;
    this.code = code;
  }
}
