#!/usr/bin/env bash
# Node edits on a game of about 2,000 moves: median and 95th percentile milliseconds of
# add-move, annotate and promote calls, against a local server in a throw-away folder.
# Usage: bench/node_edit_bench.sh [build dir] [calls per operation]   (needs node)
set -euo pipefail
build=$(realpath "${1:-build}")
calls=${2:-200}
server="$build/server/quillmate-server"
schema="$build/server/schema-full.sql"
generate="$build/bench/pgn_generate"
[ -x "$server" ] && [ -f "$schema" ] && [ -x "$generate" ] ||
  { echo "build quillmate-server, schema_full and pgn_generate in $build first" >&2; exit 1; }

source "$(dirname "$0")/local_server.sh"
start_local_server nodes 25740

# Twenty random games with side lines, merged one after the other into one game: they part
# ways within a few moves, so the tree holds about a hundred moves per game.
API="http://127.0.0.1:$port/api" CALLS=$calls PGN=$("$generate" 20 7) node --input-type=module - <<'EOF'
const api = process.env.API, calls = Number(process.env.CALLS);
let token = '';

async function call(method, path, body) {
  const r = await fetch(api + path, {
    method,
    headers: { 'Content-Type': 'application/json', ...(token && { Authorization: `Bearer ${token}` }) },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await r.text();
  if (!r.ok) throw new Error(`${method} ${path}: ${r.status} ${text}`);
  return text ? JSON.parse(text) : null;
}

await call('POST', '/auth/register', { name: 'Bench', email: 'bench@example.com', password: 'bench-pass', website: '', lang: 'en' });
token = (await call('POST', '/auth/login', { login: 'bench@example.com', password: 'bench-pass' })).token;
const collection = (await call('POST', '/collections', { name: 'Bench' })).id;
const game = (await call('POST', `/collections/${collection}/games`, { white: 'White', black: 'Black' })).id;
for (const pgn of process.env.PGN.split(/\n(?=\[Event )/)) await call('POST', `/games/${game}/merge-pgn`, { pgn });

const nodes = await call('GET', `/games/${game}/moves`);
console.log(`game ${game}: ${nodes.length} nodes`);
const pick = (list) => list[Math.floor(Math.random() * list.length)];
const sideLines = nodes.filter((n) => n.orderIndex > 0);

async function measure(label, request) {
  const times = [];
  for (let i = 0; i < calls; ++i) {
    const start = performance.now();
    await request(i);
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))];
  console.log(`${label.padEnd(10)} median ${at(0.5).toFixed(1).padStart(6)} ms   p95 ${at(0.95).toFixed(1).padStart(6)} ms`);
}

// A move that already exists, played again as a new variation: always a new node.
await measure('add-move', () => {
  const n = pick(nodes);
  const move = { from: n.moveUci.slice(0, 2), to: n.moveUci.slice(2, 4), promotion: n.moveUci[4] };
  return call('POST', `/games/${game}/nodes`, { parentId: n.parentId, ...move, duplicate: true });
});
await measure('annotate', (i) => call('PATCH', `/games/${game}/nodes/${pick(nodes).id}`, { commentAfter: `note ${i}`, nag: 1 + (i % 6) }));
await measure('promote', () => call('POST', `/games/${game}/nodes/${pick(sideLines).id}/promote`));
EOF
