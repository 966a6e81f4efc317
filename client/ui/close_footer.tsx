import { Button, Group } from '@mantine/core';
import { useTranslation } from 'react-i18next';

// The foot of a dialog that only shows or saves by itself: one Close button.
export function CloseFooter({ on_close }: { on_close: () => void }) {
  const { t } = useTranslation();
  return (
    <Group justify="flex-end" mt="md">
      <Button variant="default" onClick={on_close}>
        {t('common.close')}
      </Button>
    </Group>
  );
}
