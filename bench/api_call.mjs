// The benches' calls to a running server: JSON in and out, a failure thrown with its answer.
export function api_caller(base) {
  return async function call(method, path, body, token) {
    const response = await fetch(new URL(`/api${path}`, base), {
      method,
      headers: { 'Content-Type': 'application/json', ...(token ? { Authorization: `Bearer ${token}` } : {}) },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    if (!response.ok) throw new Error(`${method} ${path}: ${response.status} ${await response.text()}`);
    return response.json();
  };
}
