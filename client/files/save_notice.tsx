import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { SAVE_FILE_EVENT, type SaveResult } from './save_file';

const shown_for = (result: SaveResult) => (result.status !== 'saved' ? 12_000 : result.browser ? 4_000 : 8_000);

// The one notice about the last file saved; a newer save replaces it.
export function SaveNotice() {
  const { t } = useTranslation();
  const [result, setResult] = useState<SaveResult | null>(null);
  useEffect(() => {
    let timer: ReturnType<typeof setTimeout> | undefined;
    const saved = (event: Event) => {
      const detail = (event as CustomEvent<SaveResult>).detail;
      clearTimeout(timer);
      if (detail.status === 'cancelled' || detail.status === 'shared') return setResult(null);
      setResult(detail);
      timer = setTimeout(() => setResult(null), shown_for(detail));
    };
    window.addEventListener(SAVE_FILE_EVENT, saved);
    return () => {
      clearTimeout(timer);
      window.removeEventListener(SAVE_FILE_EVENT, saved);
    };
  }, []);
  if (!result) return null;
  const ok = result.status === 'saved';
  return (
    <div className={`save-notice ${ok ? 'ok' : 'warning'}`} role={ok ? 'status' : 'alert'} onClick={() => setResult(null)}>
      <strong>{t(ok ? (result.browser ? 'saveFile.downloadedTitle' : 'saveFile.savedTitle') : 'saveFile.failedTitle')}</strong>
      <span>{ok ? (result.path ?? result.filename) : t(result.status === 'unsupported' ? 'saveFile.unsupported' : 'saveFile.error', { error: result.message ?? '' })}</span>
    </div>
  );
}
