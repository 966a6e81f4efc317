import { useCallback, useEffect, useRef, useState } from 'react';

export interface Notice {
  text: string;
  tone: 'info' | 'error';
}

// One notice at a time; a newer one replaces the older and restarts its timer.
export function useNotice(): [Notice | null, (text: string, tone?: Notice['tone'], ms?: number) => void, () => void] {
  const [notice, setNotice] = useState<Notice | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const clear = useCallback(() => {
    clearTimeout(timer.current);
    setNotice(null);
  }, []);
  const show = useCallback((text: string, tone: Notice['tone'] = 'info', ms = 5000) => {
    clearTimeout(timer.current);
    setNotice({ text, tone });
    timer.current = setTimeout(() => setNotice(null), ms);
  }, []);
  useEffect(() => () => clearTimeout(timer.current), []);
  return [notice, show, clear];
}
