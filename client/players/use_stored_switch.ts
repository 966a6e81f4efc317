import { useState } from 'react';

// A switch remembered on this device as "1" or "0".
export function useStoredSwitch(key: string, initial: boolean): [boolean, (on: boolean) => void] {
  const [on, setOn] = useState(() => {
    const stored = window.localStorage.getItem(key);
    return stored === null ? initial : stored === '1';
  });
  return [
    on,
    (next) => {
      window.localStorage.setItem(key, next ? '1' : '0');
      setOn(next);
    },
  ];
}
