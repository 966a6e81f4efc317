// Only page navigations are handled, and only when the network fails: data and assets always
// come from the network, so nothing stale survives a new release.
const OFFLINE_PAGE = `<!doctype html>
<html lang="ca">
  <head>
    <meta charset="UTF-8" />
    <meta name="viewport" content="width=device-width, initial-scale=1.0" />
    <meta name="theme-color" content="#0f1115" />
    <title>Quillmate</title>
    <style>
      body { margin: 0; min-height: 100vh; display: flex; flex-direction: column; align-items: center;
        justify-content: center; gap: 1rem; padding: 0 1.5rem; text-align: center;
        background: #0f1115; color: #e2e8f0; font-family: system-ui, sans-serif; }
      button { font: inherit; padding: 0.5rem 1.25rem; border: 0; border-radius: 0.375rem;
        background: #2563eb; color: #fff; cursor: pointer; }
    </style>
  </head>
  <body>
    <h1>Quillmate</h1>
    <p>No hi ha connexió. Torna-ho a provar quan recuperis Internet.</p>
    <button type="button" onclick="location.reload()">Torna-ho a provar</button>
  </body>
</html>`;

self.addEventListener('install', () => self.skipWaiting());
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  if (event.request.mode !== 'navigate') return;
  event.respondWith(
    fetch(event.request).catch(
      () => new Response(OFFLINE_PAGE, { headers: { 'Content-Type': 'text/html; charset=utf-8' } }),
    ),
  );
});
