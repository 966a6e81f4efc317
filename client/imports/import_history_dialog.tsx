import { useQuery } from '@tanstack/react-query';
import { useTranslation } from 'react-i18next';
import { Modal } from '../ui/modal';
import { imports } from '../endpoints/imports';

// Every file imported into the collection, refreshed every two seconds; each row opens its log.
export function ImportHistoryDialog({ collection_id, on_view, on_close }: { collection_id: string; on_view: (id: string) => void; on_close: () => void }) {
  const { t, i18n } = useTranslation();
  const rows = useQuery({ queryKey: ['import-history', collection_id], queryFn: () => imports.history(collection_id), refetchInterval: 2000 });
  const status = (row: { status: string; errorMessage: string | null }) =>
    row.status === 'running' ? t('import.statusRunning') : row.status === 'ok' ? t('import.statusOk') : `${t('import.statusError')}${row.errorMessage ? `: ${row.errorMessage}` : ''}`;
  return (
    <Modal title={t('import.historyTitle')} on_close={on_close} wide>
      {rows.data && rows.data.length === 0 && <p className="hint">{t('import.historyEmpty')}</p>}
      {rows.data && rows.data.length > 0 && (
        <div className="table-wrap">
          <table className="game-table">
            <thead>
              <tr>
                <th>{t('import.date')}</th>
                <th>{t('import.file')}</th>
                <th>{t('import.size')}</th>
                <th>{t('import.user')}</th>
                <th>{t('import.status')}</th>
                <th>{t('import.new')}</th>
                <th>{t('import.duplicates')}</th>
                <th>{t('import.errors')}</th>
                <th />
              </tr>
            </thead>
            <tbody>
              {rows.data.map((row) => (
                <tr key={row.id}>
                  <td>{new Date(row.startedAt).toLocaleString(i18n.language)}</td>
                  <td>{row.fileName}</td>
                  <td>{(row.fileSize / 1024).toFixed(1)} KB</td>
                  <td>{row.username}</td>
                  <td>{status(row)}</td>
                  <td>{row.imported}</td>
                  <td>{row.duplicates}</td>
                  <td>{row.errors}</td>
                  <td>
                    <button type="button" className="link-button" onClick={() => on_view(row.id)}>
                      {t('import.viewLog')}
                    </button>
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
      {rows.error && (
        <p className="form-error" role="alert">
          {rows.error.message}
        </p>
      )}
      <div className="dialog-actions">
        <button type="button" onClick={on_close}>
          {t('common.close')}
        </button>
      </div>
    </Modal>
  );
}
