/// <reference types="vite/client" />

interface ImportMetaEnv {
  // Default cloud address baked into the build; unset means the page's own origin.
  readonly VITE_CLOUD_URL?: string;
}
