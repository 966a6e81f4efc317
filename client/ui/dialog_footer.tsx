import { Alert, Button, Group } from '@mantine/core';
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useFailureText } from '../collections/use_collections';

// The foot of every dialog: the failed action's message, its buttons, then Cancel.
export function DialogFooter({ error, on_cancel, children }: { error: unknown; on_cancel: () => void; children: ReactNode }) {
  const { t } = useTranslation();
  const failure_text = useFailureText();
  return (
    <>
      {error ? (
        <Alert color="red" variant="light" role="alert" className="form-error">
          {failure_text(error)}
        </Alert>
      ) : null}
      <Group justify="flex-end" gap="sm" mt="md" className="dialog-actions">
        {children}
        <Button variant="default" onClick={on_cancel}>
          {t('common.cancel')}
        </Button>
      </Group>
    </>
  );
}
