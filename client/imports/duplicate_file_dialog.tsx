import { Button, Stack, Text } from '@mantine/core';
import { IconFileImport } from '@tabler/icons-react';
import { useTranslation } from 'react-i18next';
import type { DuplicateFileError } from '../endpoints/imports';
import { Modal } from '../ui/modal';
import { Counters } from './counters';
import { DialogFooter } from '../ui/dialog_footer';

// The file was imported before: say when and what it gave; importing again is offered only once that import has ended.
export function DuplicateFileDialog({ error, on_again, on_close }: { error: DuplicateFileError; on_again: () => void; on_close: () => void }) {
  const { t, i18n } = useTranslation();
  const previous = error.previous;
  const when = new Date(previous.startedAt).toLocaleString(i18n.language);
  return (
    <Modal title={t(previous.running ? 'import.runningTitle' : 'import.duplicateTitle')} on_close={on_close}>
      <Stack gap="sm">
        {previous.running ? (
          <Text>{t('import.runningBody', { fileName: previous.fileName })}</Text>
        ) : (
          <>
            <Text>{t('import.duplicateBody', { fileName: previous.fileName })}</Text>
            <Text size="sm" c="dimmed">
              {t('import.duplicateHint')}
            </Text>
          </>
        )}
        <Counters
          entries={[
            [t('import.date'), when],
            [t('import.file'), previous.fileName],
            [t('import.new'), previous.imported],
            [t('import.duplicates'), previous.duplicates],
            [t('import.errors'), previous.errors],
          ]}
        />
        <DialogFooter error={null} on_cancel={on_close}>
          {!previous.running && (
            <Button leftSection={<IconFileImport size={18} />} onClick={on_again}>
              {t('import.importAnyway')}
            </Button>
          )}
        </DialogFooter>
      </Stack>
    </Modal>
  );
}
