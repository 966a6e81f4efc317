// localhost, [::1], dotted IPv4 or a ".local" name, each with an optional port.
const LOCAL_HOST = /^(localhost|\[::1\]|\d{1,3}(\.\d{1,3}){3}|[^/:]+\.local)(:\d+)?$/i;

// The stored form of a server address typed by the user; null means "use the default".
export function normalise_server_url(text: string): string | null {
  const address = text.trim().replace(/\/+$/, '');
  if (address === '') return null;
  if (/^https?:\/\//i.test(address)) return address;
  const host = address.split('/')[0] ?? '';
  return (LOCAL_HOST.test(host) ? 'http://' : 'https://') + address;
}
