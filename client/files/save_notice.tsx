import { useEffect } from 'react';
import { useTranslation } from 'react-i18next';
import { dismiss_notice, notify } from '../app/frame/notices';
import { SAVE_FILE_EVENT, type SaveResult } from './save_file';

const shown_for = (result: SaveResult) => (result.status !== 'saved' ? 12_000 : result.browser ? 4_000 : 8_000);

// The one notice about the last file saved; a newer save replaces it.
export function SaveNotice() {
  const { t } = useTranslation();
  useEffect(() => {
    const saved = (event: Event) => {
      const result = (event as CustomEvent<SaveResult>).detail;
      if (result.status === 'cancelled' || result.status === 'shared') return dismiss_notice('save-file');
      const ok = result.status === 'saved';
      notify('save-file', {
        title: t(ok ? (result.browser ? 'saveFile.downloadedTitle' : 'saveFile.savedTitle') : 'saveFile.failedTitle'),
        message: ok ? (result.path ?? result.filename) : t(result.status === 'unsupported' ? 'saveFile.unsupported' : 'saveFile.error', { error: result.message ?? '' }),
        tone: ok ? 'success' : 'error',
        ms: shown_for(result),
      });
    };
    window.addEventListener(SAVE_FILE_EVENT, saved);
    return () => window.removeEventListener(SAVE_FILE_EVENT, saved);
  }, [t]);
  return null;
}
