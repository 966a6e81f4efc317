import { describe, expect, it } from 'vitest';
import { decodePgnBytes } from './decode_pgn_bytes';

const utf8 = (text: string) => new TextEncoder().encode(text);

describe('decodePgnBytes', () => {
  it.each([
    ['UTF-8', [...utf8('[White "Bölöni, Júlia"]')], '[White "Bölöni, Júlia"]'],
    ['UTF-8 with a byte-order mark', [0xef, 0xbb, 0xbf, ...utf8('1. e4')], '1. e4'],
    ['Windows-1252 accents', [0x42, 0xf6, 0x6c, 0xf6, 0x6e, 0x69, 0x2c, 0x20, 0x4a, 0xfa, 0x6c, 0x69, 0x61], 'Bölöni, Júlia'],
    ['Windows-1252 letters above 0x80', [0x8a, 0x69, 0x6d, 0x6f, 0x6e, 0x20, 0x8e, 0x9e, 0x20, 0x80, 0x20, 0x96], 'Šimon Žž € –'],
    ['bytes Windows-1252 leaves undefined', [0x81, 0x8d, 0x8f, 0x90, 0x9d], '\u0081\u008d\u008f\u0090\u009d'],
  ])('%s', (_name, bytes, text) => {
    expect(decodePgnBytes(new Uint8Array(bytes))).toBe(text);
  });
});
