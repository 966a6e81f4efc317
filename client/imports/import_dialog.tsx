import { useQuery } from '@tanstack/react-query';
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Link, useLocation } from 'react-router';
import { Modal } from '../ui/modal';
import { imports, type ImportLog } from '../endpoints/imports';
import { import_summary, near_bottom, processed, progress_percent } from './import_summary';

const POLL_MS = 500;

// Follows one import until it ends, then tells the caller once.
export function ImportDialog({ log_id, on_close, on_finished }: { log_id: string; on_close: () => void; on_finished: (log: ImportLog) => void }) {
  const { t, i18n } = useTranslation();
  const location = useLocation();
  const reported = useRef(false);
  const log = useQuery({
    queryKey: ['import-log', log_id],
    queryFn: () => imports.log(log_id),
    refetchInterval: (query) => (query.state.data && query.state.data.status !== 'running' ? false : POLL_MS),
    refetchIntervalInBackground: true,
    retry: true,
  });
  const data = log.data;
  const running = !data || data.status === 'running';
  useEffect(() => {
    if (data && data.status !== 'running' && !reported.current) {
      reported.current = true;
      on_finished(data);
    }
  }, [data, on_finished]);

  const number = (n: number) => n.toLocaleString(i18n.language, { useGrouping: 'always' as never });
  const title = t(running ? 'import.modalTitle' : data?.status === 'error' ? 'import.modalTitleError' : 'import.modalTitleDone');
  const summary = data ? import_summary(data, number) : null;
  const on_collection_page = data ? location.pathname === `/collections/${data.databaseId}` : true;
  return (
    <Modal title={data ? `${title} — ${data.fileName}` : title} on_close={() => !running && on_close()}>
      {data ? (
        <>
          <dl className="import-counters">
            <div>
              <dt>{t('import.new')}</dt>
              <dd>{number(data.imported)}</dd>
            </div>
            <div>
              <dt>{t('import.duplicates')}</dt>
              <dd>{number(data.duplicates)}</dd>
            </div>
            <div>
              <dt>{t('import.errors')}</dt>
              <dd>{number(data.errors)}</dd>
            </div>
            {data.totalGames > 0 && (
              <div>
                <dt>{t('import.processed')}</dt>
                <dd>
                  {number(processed(data))} / {number(data.totalGames)}
                </dd>
              </div>
            )}
            <div>
              <dt>{t('import.time')}</dt>
              <dd>{(data.elapsedMs / 1000).toFixed(1)}s</dd>
            </div>
          </dl>
          <progress max={100} value={running ? progress_percent(data) : 100} aria-label={t('import.progress')} />
          {summary && (
            <p className={data.status === 'error' ? 'form-error' : 'import-summary'} role="status">
              {t(summary.key, { count: summary.count, dup: summary.dup })}
            </p>
          )}
          <ImportDetails text={data.log} open_at_start={data.status === 'error'} />
        </>
      ) : (
        <p aria-busy="true">{t('common.loading')}</p>
      )}
      <div className="dialog-actions">
        {data?.status === 'ok' && !on_collection_page && (
          <Link className="button" to={`/collections/${data.databaseId}`} onClick={on_close}>
            {t('import.openCollection')}
          </Link>
        )}
        <button type="button" className="primary" disabled={running} onClick={on_close}>
          {running ? t('import.running') : t('common.close')}
        </button>
      </div>
    </Modal>
  );
}

function ImportDetails({ text, open_at_start }: { text: string; open_at_start: boolean }) {
  const { t } = useTranslation();
  const box = useRef<HTMLPreElement>(null);
  const [follow, setFollow] = useState(true);
  useEffect(() => {
    if (follow && box.current) box.current.scrollTop = box.current.scrollHeight;
  }, [text, follow]);
  return (
    <details className="import-details" open={open_at_start || undefined}>
      <summary>{t('import.details')}</summary>
      <pre ref={box} onScroll={(event) => setFollow(near_bottom(event.currentTarget))}>
        {text}
      </pre>
      {!follow && (
        <button type="button" className="link-button" onClick={() => setFollow(true)}>
          {t('import.scrollToBottom')}
        </button>
      )}
    </details>
  );
}
