import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useFailureText } from './use_collections';

// The foot of every dialog: the failed action's message, its buttons, then Cancel.
export function DialogFooter({ error, on_cancel, children }: { error: unknown; on_cancel: () => void; children: ReactNode }) {
  const { t } = useTranslation();
  const failure_text = useFailureText();
  return (
    <>
      {error ? (
        <p className="form-error" role="alert">
          {failure_text(error)}
        </p>
      ) : null}
      <div className="dialog-actions">
        {children}
        <button type="button" onClick={on_cancel}>
          {t('common.cancel')}
        </button>
      </div>
    </>
  );
}
