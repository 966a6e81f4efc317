import { Button, Textarea } from '@mantine/core';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { DialogFooter } from '../ui/dialog_footer';
import { Modal } from '../ui/modal';

// PGN typed or pasted by hand, for when the clipboard cannot be read directly.
export function PasteDialog({ on_paste, on_close }: { on_paste: (text: string) => Promise<boolean>; on_close: () => void }) {
  const { t } = useTranslation();
  const [text, setText] = useState('');
  const [busy, setBusy] = useState(false);

  async function paste() {
    setBusy(true);
    const merged = await on_paste(text);
    setBusy(false);
    if (merged) on_close();
  }

  return (
    <Modal title={t('tables.pasteTitle')} on_close={on_close}>
      <Textarea label={t('tables.pasteLabel')} autosize minRows={6} maxRows={16} value={text} onChange={(e) => setText(e.currentTarget.value)} data-autofocus />
      <DialogFooter error={null} on_cancel={on_close}>
        <Button loading={busy} disabled={text.trim() === ''} onClick={() => void paste()}>
          {t('tables.pasteBtn')}
        </Button>
      </DialogFooter>
    </Modal>
  );
}
