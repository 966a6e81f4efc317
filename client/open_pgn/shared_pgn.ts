// PGN text handed to the program from outside (the phone's share sheet) waits in the session store,
// announced by an event, until the Open PGN page takes it.
export const SHARED_PGN_KEY = 'qmSharedPgn';
export const SHARED_PGN_EVENT = 'qm-shared-pgn';

export function take_shared_pgn(storage: Pick<Storage, 'getItem' | 'removeItem'> = sessionStorage): string | null {
  const text = storage.getItem(SHARED_PGN_KEY);
  if (text !== null) storage.removeItem(SHARED_PGN_KEY);
  return text;
}
