import { describe, expect, it } from 'vitest';
import { token_issued_at, token_user_id } from './token_claims';
import { token_with } from './testing/tokens';

const NOW_S = 1_700_000_000;


describe('token_issued_at', () => {
  it.each([
    [token_with({ userId: 1, iat: NOW_S }), NOW_S],
    // Payload whose Base64url form needs '-' / '_' and padding.
    [token_with({ n: '>>>???', iat: 5 }), 5],
    [token_with({ userId: 1 }), null],
    [token_with({ iat: '12' }), null],
    ['no-dots-here', null],
    ['a.%%%.c', null],
    ['a.bm90IGpzb24.c', null],
  ])('%s → %s', (token, iat) => {
    expect(token_issued_at(token)).toBe(iat);
  });
});

describe('token_user_id', () => {
  it.each([
    [token_with({ userId: 42, iat: NOW_S }), '42'],
    [token_with({ userId: '7' }), '7'],
    [token_with({ userId: 1.5 }), null],
    [token_with({ iat: NOW_S }), null],
    ['garbage', null],
  ])('%s → %s', (token, id) => {
    expect(token_user_id(token)).toBe(id);
  });
});
