import { useTranslation } from 'react-i18next';
import { Modal } from '../ui/modal';
import type { DuplicateFileError } from '../endpoints/imports';

// The file was imported before: say when and what it gave; importing again is offered only once that import has ended.
export function DuplicateFileDialog({ error, on_again, on_close }: { error: DuplicateFileError; on_again: () => void; on_close: () => void }) {
  const { t, i18n } = useTranslation();
  const previous = error.previous;
  const when = new Date(previous.startedAt).toLocaleString(i18n.language);
  return (
    <Modal title={t(previous.running ? 'import.runningTitle' : 'import.duplicateTitle')} on_close={on_close}>
      {previous.running ? (
        <p>{t('import.runningBody', { fileName: previous.fileName })}</p>
      ) : (
        <>
          <p>{t('import.duplicateBody', { fileName: previous.fileName })}</p>
          <p className="hint">{t('import.duplicateHint')}</p>
        </>
      )}
      <dl className="import-counters">
        <div>
          <dt>{t('import.date')}</dt>
          <dd>{when}</dd>
        </div>
        <div>
          <dt>{t('import.file')}</dt>
          <dd>{previous.fileName}</dd>
        </div>
        <div>
          <dt>{t('import.new')}</dt>
          <dd>{previous.imported}</dd>
        </div>
        <div>
          <dt>{t('import.duplicates')}</dt>
          <dd>{previous.duplicates}</dd>
        </div>
        <div>
          <dt>{t('import.errors')}</dt>
          <dd>{previous.errors}</dd>
        </div>
      </dl>
      <div className="dialog-actions">
        {!previous.running && (
          <button type="button" className="primary" onClick={on_again}>
            {t('import.importAnyway')}
          </button>
        )}
        <button type="button" onClick={on_close}>
          {t('common.cancel')}
        </button>
      </div>
    </Modal>
  );
}
