// Windows-1252 differs from Latin-1 only in 0x80-0x9F; the five undefined bytes map to the C1 controls.
// Node's TextDecoder('windows-1252') decodes that range as Latin-1, so the table is kept here.
const CP1252_HIGH = [
  0x20ac, 0x81, 0x201a, 0x192, 0x201e, 0x2026, 0x2020, 0x2021, 0x2c6, 0x2030, 0x160, 0x2039, 0x152, 0x8d, 0x17d, 0x8f,
  0x90, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014, 0x2dc, 0x2122, 0x161, 0x203a, 0x153, 0x9d, 0x17e, 0x178,
];

const CHUNK = 8192;

function decode_windows_1252(bytes: Uint8Array): string {
  const codes = new Uint16Array(bytes.length);
  bytes.forEach((byte, i) => {
    codes[i] = byte >= 0x80 && byte <= 0x9f ? (CP1252_HIGH[byte - 0x80] ?? byte) : byte;
  });
  let text = '';
  for (let start = 0; start < codes.length; start += CHUNK) text += String.fromCharCode(...codes.subarray(start, start + CHUNK));
  return text;
}

// Files from older Windows programs are rarely valid UTF-8, so a failed strict decode means Windows-1252.
export function decodePgnBytes(bytes: Uint8Array): string {
  try {
    return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch {
    return decode_windows_1252(bytes);
  }
}
