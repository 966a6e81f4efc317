import { describe, expect, it } from 'vitest';
import { normalise_server_url } from './server_url';

describe('normalise_server_url', () => {
  it.each([
    ['  ', null],
    ['///', null],
    ['box.local:8080', 'http://box.local:8080'],
    ['cloud.example.com/', 'https://cloud.example.com'],
    ['  cloud.example.com//  ', 'https://cloud.example.com'],
    ['localhost', 'http://localhost'],
    ['localhost:3199/quill', 'http://localhost:3199/quill'],
    ['127.0.0.1:4000', 'http://127.0.0.1:4000'],
    ['192.168.1.20', 'http://192.168.1.20'],
    ['[::1]:5000', 'http://[::1]:5000'],
    ['local.example.com', 'https://local.example.com'],
    ['box.localhost', 'https://box.localhost'],
    ['10.0.0.1.example.com', 'https://10.0.0.1.example.com'],
    ['http://cloud.example.com/', 'http://cloud.example.com'],
    ['https://localhost:8443', 'https://localhost:8443'],
    ['HTTPS://Cloud.Example.com', 'HTTPS://Cloud.Example.com'],
  ])('%j → %j', (typed, stored) => {
    expect(normalise_server_url(typed)).toBe(stored);
  });
});
