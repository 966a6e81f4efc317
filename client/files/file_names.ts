// Clean file names for whatever the user saves.

// Characters no file system accepts, and control characters.
const FORBIDDEN_RUN = /[<>:/\\|?*"\u0000-\u001f]+/g;

export function safe_file_name(text: string): string {
  const name = text.replace(FORBIDDEN_RUN, '_').replace(/^\.+/, '').trim().slice(0, 180);
  return name === '' ? 'quillmate' : name;
}

// A collection's or game's name as a PGN file name; `fallback` ("collection-12", "game-7") when nothing usable is left.
export function pgn_file_name(text: string, fallback: string): string {
  const name = text
    .replace(/\.pgn$/i, '')
    .replace(/[\\/:*?<>|"\u0000-\u001f]/g, '')
    .replace(/\s+/g, ' ')
    .replace(/[ .-]*-[ .-]*/g, '-')
    .slice(0, 120)
    .replace(/^[ .-]+|[ .-]+$/g, '');
  return `${name === '' ? fallback : name}.pgn`;
}
