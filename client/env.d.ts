/// <reference types="vite/client" />

interface ImportMetaEnv {
  // QM_CLOUD_URL of build_settings.env; empty means the page's own origin (no cloud on the desktop).
  readonly VITE_CLOUD_URL?: string;
}
