import { Modal as Dialog } from '@mantine/core';
import type { ReactNode } from 'react';

// A dialog that is open for as long as it is drawn; Escape and the close button ask the owner to close it.
export function Modal({ title, on_close, children, wide }: { title: string; on_close: () => void; children: ReactNode; wide?: boolean }) {
  return (
    <Dialog opened onClose={on_close} title={title} size={wide ? 'xl' : 'md'} aria-label={title} classNames={{ title: 'dialog-title' }}>
      <div className="dialog-body">{children}</div>
    </Dialog>
  );
}
