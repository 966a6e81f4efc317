import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { open_external } from '../page/open_external';
import { read_backend_state } from '../platform/backend_state';
import { environment } from '../platform/environment';
import { useSession } from '../session/session_context';
import { challenge_of, claim_at, desktop_login_address, make_verifier, run_desktop_link } from '../session/desktop_link';

type LinkState = { phase: 'idle' } | { phase: 'waiting'; address: string } | { phase: 'failed'; message: string };

// Desktop: signing in through the cloud account opened in the user's own browser.
export function DesktopLinkPanel({ on_signed_in }: { on_signed_in: () => void }) {
  const { t } = useTranslation();
  const { store } = useSession();
  const [state, setState] = useState<LinkState>({ phase: 'idle' });
  const generation = useRef(0);

  useEffect(() => () => void generation.current++, []);

  async function start() {
    const mine = ++generation.current;
    const current = () => generation.current === mine;
    const { cloud_base } = read_backend_state(window.localStorage, environment);
    const verifier = make_verifier();
    const address = desktop_login_address(cloud_base, await challenge_of(verifier));
    void open_external(address);
    setState({ phase: 'waiting', address });
    const outcome = await run_desktop_link(verifier, {
      claim: claim_at(cloud_base, fetch),
      sleep: (ms) => new Promise((resolve) => setTimeout(resolve, ms)),
      now: Date.now,
      current,
    });
    if (outcome === 'cancelled' || !current()) return;
    if (outcome === 'timeout') return setState({ phase: 'failed', message: t('login.desktopLink.timeout') });
    if ('error' in outcome) return setState({ phase: 'failed', message: outcome.error });
    try {
      await store.login_with_cloud_token(outcome.token);
      on_signed_in();
    } catch (error) {
      setState({ phase: 'failed', message: error instanceof Error ? error.message : String(error) });
    }
  }

  function cancel() {
    generation.current++;
    setState({ phase: 'idle' });
  }

  if (state.phase === 'waiting')
    return (
      <div className="desktop-link" aria-live="polite">
        <p className="strong">{t('login.desktopLink.waiting')}</p>
        <p>{t('login.desktopLink.waitingHint')}</p>
        <button type="button" onClick={() => void open_external(state.address)}>
          {t('login.desktopLink.openAgain')}
        </button>
        <button type="button" className="link-button" onClick={cancel}>
          {t('common.cancel')}
        </button>
      </div>
    );
  return (
    <div className="desktop-link">
      <button type="button" className="primary" onClick={() => void start()}>
        {t('login.desktopLink.button')}
      </button>
      {state.phase === 'failed' && (
        <p className="form-error" role="alert">
          {state.message}
        </p>
      )}
    </div>
  );
}
