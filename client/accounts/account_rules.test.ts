import { describe, expect, it } from 'vitest';
import { ApiError } from '../platform/api_error';
import { after_sign_in, register_error_field, sign_in_error } from './account_rules';

const HEX = 'ab'.repeat(32);

describe('after_sign_in', () => {
  it.each([
    [null, '/'],
    ['/shared/Ab_9-x', '/shared/Ab_9-x'],
    [`/desktop-login?s=${HEX}`, `/desktop-login?s=${HEX}`],
    ['/shared/a/b', '/'],
    ['/shared/', '/'],
    [`/desktop-login?s=${HEX.toUpperCase()}`, '/'],
    [`/desktop-login?s=${HEX}&x=1`, '/'],
    ['https://evil.example/shared/x', '/'],
    ['//evil.example', '/'],
    ['/collections/3', '/'],
  ])('%s → %s', (next, expected) => {
    expect(after_sign_in(next)).toBe(expected);
  });
});

describe('sign_in_error', () => {
  const known = (key: string) => key === 'login.errors.invalid_credentials';
  it.each([
    [new ApiError(401, 'Wrong user name or password.', 'invalid_credentials'), { key: 'login.errors.invalid_credentials' }],
    [new ApiError(502, 'The cloud server refused.', 'cloud_error'), { text: 'The cloud server refused.' }],
    [new ApiError(0, '', 'network'), { key: 'login.connectionError' }],
    ['not an error', { key: 'login.connectionError' }],
  ])('%o', (error, expected) => {
    expect(sign_in_error(error, known)).toEqual(expected);
  });
});

describe('register_error_field', () => {
  it.each([
    ['missing_name', 'name'],
    ['invalid_email', 'email'],
    ['email_taken', 'email'],
    ['weak_password', 'password'],
    ['rate_limited', 'form'],
    [undefined, 'form'],
  ] as const)('%s → %s', (code, field) => {
    expect(register_error_field(code)).toBe(field);
  });
});
