import { Stack, type MantineSpacing } from '@mantine/core';
import type { FormEvent, ReactNode } from 'react';

// A form whose fields stand one under another; its own messages replace the browser's validation.
export function StackForm({ on_submit, gap = 'sm', children }: { on_submit: (event: FormEvent) => void; gap?: MantineSpacing; children: ReactNode }) {
  return (
    <form onSubmit={on_submit} noValidate>
      <Stack gap={gap}>{children}</Stack>
    </form>
  );
}
