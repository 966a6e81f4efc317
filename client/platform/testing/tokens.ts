// A token shaped like the server's, with the given payload and a dummy signature.
export function token_with(payload: unknown): string {
  const encoded = btoa(JSON.stringify(payload)).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  return `eyJhbGciOiJIUzI1NiJ9.${encoded}.signature`;
}
