import { useEffect, useRef, type ReactNode } from 'react';

// A modal <dialog> that is open for as long as it is drawn; Escape asks the owner to close it.
export function Modal({ title, on_close, children, wide }: { title: string; on_close: () => void; children: ReactNode; wide?: boolean }) {
  const dialog = useRef<HTMLDialogElement>(null);
  useEffect(() => {
    const element = dialog.current;
    if (element && !element.open) element.showModal?.();
    return () => element?.close?.();
  }, []);
  return (
    <dialog
      ref={dialog}
      className={wide ? 'dialog dialog-wide' : 'dialog'}
      aria-label={title}
      onCancel={(event) => {
        event.preventDefault();
        on_close();
      }}
    >
      <h2>{title}</h2>
      {children}
    </dialog>
  );
}
