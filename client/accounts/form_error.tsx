import { Alert } from '@mantine/core';
import { IconAlertCircle } from '@tabler/icons-react';

// A refusal of the whole form, above its button.
export function FormError({ text }: { text: string | null | undefined }) {
  if (!text) return null;
  return (
    <Alert color="red" variant="light" icon={<IconAlertCircle size={18} />} role="alert">
      {text}
    </Alert>
  );
}
