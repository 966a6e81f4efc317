import type { TFunction } from 'i18next';
import type { EngineDescriptor, EngineError } from './engine_types';

export const where_text = (t: TFunction, engine: EngineDescriptor) => engine.host ?? t(`engine.where.${engine.kind}`);

// "<name> · <where it runs>"; the browser engine has a name of its own.
export function slot_label(t: TFunction, engine: EngineDescriptor, engine_name: string | null): string {
  if (engine.kind === 'wasm') return t('engine.browserName');
  return `${engine_name ?? engine.name} · ${where_text(t, engine)}`;
}

export function error_text(t: TFunction, error: EngineError): string {
  if (error.kind === 'remote') return error.message;
  return error.kind === 'load' ? t('engine.loadFailed') : t('engine.failed', { message: error.message });
}
