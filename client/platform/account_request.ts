import { api_request, cloud_reachability, cloud_request } from './api';
import { read_backend_state } from './backend_state';
import { environment } from './environment';
import type { RequestOptions } from './http';
import { account_goes_to_cloud } from './routing';

// Registration, recovery, verification, profile, avatar and the other account calls.
export async function account_request<T = unknown>(path: string, options: RequestOptions = {}): Promise<T> {
  const state = read_backend_state(window.localStorage, environment);
  const to_cloud = await account_goes_to_cloud(state, async () => (await cloud_reachability.check()) === 'online');
  return to_cloud ? cloud_request<T>(path, options) : api_request<T>(path, options);
}
