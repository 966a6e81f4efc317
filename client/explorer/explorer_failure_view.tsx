import { useTranslation } from 'react-i18next';
import { useSessionStore } from '../session/session_context';
import { explorer_failure } from './explorer_error';

const MESSAGE_KEY = { cloud_session: 'ref.cloudSessionMsg', network: 'ref.networkMsg', other: 'ref.errorMsg' } as const;

export function ExplorerFailureView({ error, on_retry }: { error: unknown; on_retry: () => void }) {
  const { t } = useTranslation();
  const session = useSessionStore();
  const failure = explorer_failure(error);
  return (
    <div className="ref-failure" role="alert">
      <p>{t(MESSAGE_KEY[failure])}</p>
      {failure === 'cloud_session' && (
        <button type="button" onClick={() => session.session_expired('cloud')}>
          {t('ref.reconnect')}
        </button>
      )}
      <button type="button" onClick={on_retry}>
        {t('ref.retry')}
      </button>
    </div>
  );
}
