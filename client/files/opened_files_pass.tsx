import { useEffect, useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { notify } from '../app/frame/notices';
import { useRefreshCollections } from '../collections/use_collections';
import { imports } from '../endpoints/imports';
import { read_backend_state, local_active } from '../platform/backend_state';
import { environment } from '../platform/environment';
import { shell } from '../platform/desktop_shell';
import { create_opened_files_pass, type OpenedFile } from './opened_files';

const NOTICE = 'opened-file';

// On the desktop with its own server: files handed over at start and on "files-opened" become collections.
export function OpenedFilesPass() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const refresh = useRefreshCollections();
  const bridge = shell();
  const pass = useMemo(
    () =>
      bridge &&
      create_opened_files_pass({
        take: async () => ((await bridge.invoke('take_opened_files')) as OpenedFile[]) ?? [],
        open: imports.open_file,
        opened: (result) => {
          void refresh();
          navigate(`/collections/${result.collectionId}`, { state: result.importLogId ? { importLogId: result.importLogId } : null });
          if (result.status === 'already') notify(NOTICE, { message: t('openFile.already', { name: result.collectionName }) });
        },
        failed: (_path, error) => notify(NOTICE, { message: t('openFile.error', { error: error instanceof Error ? error.message : String(error) }), tone: 'error', ms: false }),
      }),
    [bridge, navigate, refresh, t],
  );
  useEffect(() => {
    if (!pass || !bridge || !local_active(read_backend_state(window.localStorage, environment))) return;
    void pass();
    return bridge.listen('files-opened', () => void pass());
  }, [pass, bridge]);
  return null;
}
