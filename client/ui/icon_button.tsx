import { ActionIcon, Tooltip, type ActionIconProps } from '@mantine/core';
import type { ReactNode } from 'react';

// A button drawn as an icon: its label is both the tooltip and the accessible name.
export function IconButton({ label, children, on_click, disabled, active, ...props }: { label: string; children: ReactNode; on_click?: () => void; disabled?: boolean; active?: boolean } & Omit<ActionIconProps, 'children'>) {
  return (
    <Tooltip label={label}>
      <ActionIcon variant={active ? 'light' : 'subtle'} color={active ? undefined : 'gray'} aria-label={label} aria-pressed={active} onClick={on_click} disabled={disabled} {...props}>
        {children}
      </ActionIcon>
    </Tooltip>
  );
}
