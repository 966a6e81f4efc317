import { Button, Group, Loader, Stack, Text } from '@mantine/core';
import { IconExternalLink, IconWorld } from '@tabler/icons-react';
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { open_external } from '../page/open_external';
import { read_backend_state } from '../platform/backend_state';
import { environment } from '../platform/environment';
import { useSession } from '../session/session_context';
import { FormError } from './form_error';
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
      <Stack gap="xs" aria-live="polite">
        <Group gap="sm" wrap="nowrap">
          <Loader size="sm" />
          <Text fw={600}>{t('login.desktopLink.waiting')}</Text>
        </Group>
        <Text size="sm">{t('login.desktopLink.waitingHint')}</Text>
        <Button variant="default" leftSection={<IconExternalLink size={18} />} onClick={() => void open_external(state.address)}>
          {t('login.desktopLink.openAgain')}
        </Button>
        <Button variant="subtle" onClick={cancel}>
          {t('common.cancel')}
        </Button>
      </Stack>
    );
  return (
    <Stack gap="xs">
      <Button leftSection={<IconWorld size={18} />} onClick={() => void start()} fullWidth>
        {t('login.desktopLink.button')}
      </Button>
      {state.phase === 'failed' && <FormError text={state.message} />}
    </Stack>
  );
}
