import { useQueryClient } from '@tanstack/react-query';
import { useCallback, useRef, useState, type ReactNode } from 'react';
import { COLLECTIONS_KEY } from '../collections/use_collections';
import { DuplicateFileError, imports, type UploadOptions } from '../endpoints/imports';
import { refresh_tasks } from '../training/use_tasks';
import { DuplicateFileDialog } from './duplicate_file_dialog';
import { ImportDialog } from './import_dialog';

export interface ImportFlow {
  start: (collection_id: string, file: Blob, name: string, options?: UploadOptions) => Promise<boolean>;
  view: (log_id: string) => void;
  failure: string | null;
  dialogs: ReactNode;
}

// Upload → import dialog, or the duplicate-file dialog whose "Import anyway" uploads again with force.
export function useImportFlow(): ImportFlow {
  const client = useQueryClient();
  const [log_id, setLogId] = useState<string | null>(null);
  const [duplicate, setDuplicate] = useState<{ error: DuplicateFileError; again: () => void } | null>(null);
  const [failure, setFailure] = useState<string | null>(null);
  // An import checked against the repertoire makes tasks until its log ends.
  const checked = useRef(false);

  const start = useCallback(async (collection_id: string, file: Blob, name: string, options: UploadOptions = {}): Promise<boolean> => {
    setFailure(null);
    checked.current = options.checkRepertoire === true;
    try {
      const answer = await imports.upload(collection_id, file, name, options);
      setLogId(answer.importLogId);
      return true;
    } catch (error) {
      if (error instanceof DuplicateFileError) {
        setDuplicate({
          error,
          again: () => {
            setDuplicate(null);
            void start(collection_id, file, name, { ...options, force: true });
          },
        });
      } else setFailure(error instanceof Error ? error.message : String(error));
      return false;
    }
  }, []);

  const finished = useCallback(
    (log: { databaseId: string }) => {
      void client.invalidateQueries({ queryKey: ['collection-games', log.databaseId] });
      void client.invalidateQueries({ queryKey: ['collection', log.databaseId] });
      void client.invalidateQueries({ queryKey: COLLECTIONS_KEY });
      void client.invalidateQueries({ queryKey: ['import-history', log.databaseId] });
      if (checked.current) void refresh_tasks(client);
    },
    [client],
  );

  const dialogs = (
    <>
      {log_id && <ImportDialog key={log_id} log_id={log_id} on_close={() => setLogId(null)} on_finished={finished} />}
      {duplicate && <DuplicateFileDialog error={duplicate.error} on_again={duplicate.again} on_close={() => setDuplicate(null)} />}
    </>
  );
  return { start, view: setLogId, failure, dialogs };
}
