import { createServer, type Server } from 'node:net';

function listen_anywhere(): Promise<Server> {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

// All listeners stay open until every port is known, so the same port is never handed out twice.
export async function free_ports(count: number): Promise<number[]> {
  const servers = await Promise.all(Array.from({ length: count }, listen_anywhere));
  const ports = servers.map((server) => {
    const address = server.address();
    if (address === null || typeof address === 'string') throw new Error('a TCP listener has no port');
    return address.port;
  });
  await Promise.all(servers.map((server) => new Promise((resolve) => server.close(resolve))));
  return ports;
}
