// Accounts and session: typed calls over the transport.
import { account_request } from '../platform/account_request';
import { api_request } from '../platform/api';

export interface User {
  id: string;
  username: string;
  displayName: string;
  email: string | null;
  emailVerified: boolean;
  isSystemAdmin: boolean;
  onboardingPending: boolean;
  language: string;
  hasPassword: boolean;
  hasAvatar: boolean;
}

export interface SignInAnswer {
  token: string;
  user: User;
  cloudToken?: string;
}

export interface SignInRequest {
  login: string;
  username: string;
  password: string;
  cloudUrl?: string;
}

export interface RegisterRequest {
  name: string;
  email: string;
  password: string;
  website: string;
  lang: string;
}

export interface OAuthProviders {
  google?: { clientId: string };
  apple?: { clientId: string; redirectURI?: string };
}

export interface ProviderCredential {
  idToken: string;
  nonce: string;
  name?: string;
}

const post = (body: unknown) => ({ method: 'POST', body: JSON.stringify(body) });

export const auth = {
  login: (body: SignInRequest) => api_request<SignInAnswer>('/auth/login', post(body)),
  me: () => api_request<User>('/auth/me'),
  register: (body: RegisterRequest) => account_request<{ ok: boolean; user: User }>('/auth/register', post(body)),
  forgot: (login: string, lang: string) => account_request<{ mail: boolean }>('/auth/forgot', post({ login, lang })),
  reset: (token: string, password: string) => account_request<unknown>('/auth/reset', post({ token, password })),
  verify_email: (token: string) => account_request<unknown>('/auth/verify-email', post({ token })),
  resend_verification: (lang: string) => account_request<unknown>('/auth/verify-email/resend', post({ lang })),
  // The onboarding flag belongs to the user record of the server the screens run against.
  mark_onboarded: () => api_request<unknown>('/auth/profile', { method: 'PATCH', body: JSON.stringify({ onboardingPending: false }) }),
  oauth_providers: () => api_request<OAuthProviders>('/auth/oauth/providers'),
  oauth_nonce: () => api_request<{ nonce: string }>('/auth/oauth/nonce', post({})),
  oauth_sign_in: (provider: string, credential: ProviderCredential) =>
    api_request<SignInAnswer>(`/auth/oauth/${encodeURIComponent(provider)}`, post(credential)),
  approve_desktop_link: (state: string) => api_request<unknown>('/auth/desktop-link/approve', post({ state })),
  preferences: () => api_request<unknown>('/auth/preferences'),
  save_preferences: (prefs: unknown) =>
    api_request<unknown>('/auth/preferences', { method: 'PATCH', body: JSON.stringify(prefs) }),
};
