import { in_desktop_shell } from '../platform/desktop_shell';

// The browser's offer to install the web app, held back so that settings can make it later.
export interface InstallPromptEvent extends Event {
  prompt(): Promise<void>;
  readonly userChoice: Promise<{ outcome: 'accepted' | 'dismissed' }>;
}

export interface WorkerSite {
  user_agent: string;
  in_desktop_shell: boolean;
  secure_context: boolean;
  hostname: string;
}

// Only plain desktop Chrome gets the worker: it is there to make the page installable, and
// Edge, the phones and the desktop shell have their own ways.
export function wants_service_worker(site: WorkerSite): boolean {
  const ua = site.user_agent;
  const chrome = ua.includes('Chrome/') && !ua.includes('Edg/') && !/Android|iPhone|iPad/.test(ua);
  return chrome && !site.in_desktop_shell && (site.secure_context || site.hostname === 'localhost');
}

let install_prompt: InstallPromptEvent | null = null;

export function kept_install_prompt(): InstallPromptEvent | null {
  return install_prompt;
}

export function start_service_worker(): void {
  window.addEventListener('beforeinstallprompt', (event) => {
    event.preventDefault();
    install_prompt = event as InstallPromptEvent;
  });
  const site = {
    user_agent: navigator.userAgent,
    in_desktop_shell: in_desktop_shell(),
    secure_context: window.isSecureContext,
    hostname: window.location.hostname,
  };
  if (wants_service_worker(site)) void register_worker();
}

async function register_worker(): Promise<void> {
  try {
    await navigator.serviceWorker.register('/sw.js');
  } catch (error) {
    console.error('Quillmate install worker:', error);
  }
}
