import { describe, expect, it } from 'vitest';
import { ApiError } from '../platform/api_error';
import { explorer_failure } from './explorer_error';

describe('explorer_failure', () => {
  it.each([
    [new ApiError(0, 'sign in', 'cloud_session'), 'cloud_session'],
    [new ApiError(401, 'sign in', 'cloud_session'), 'cloud_session'],
    [new ApiError(503, 'down', 'network'), 'network'],
    [new ApiError(0, 'gone'), 'network'],
    [new ApiError(500, 'boom'), 'other'],
    [new Error('x'), 'other'],
  ])('%o → %s', (error, kind) => expect(explorer_failure(error)).toBe(kind));
});
