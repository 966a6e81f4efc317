import { notifications } from '@mantine/notifications';
import type { ReactNode } from 'react';

export type NoticeTone = 'info' | 'success' | 'error';

export interface NoticeOptions {
  title?: string;
  message: ReactNode;
  tone?: NoticeTone;
  // Milliseconds; false keeps the notice until it is closed.
  ms?: number | false;
}

const COLOURS: Record<NoticeTone, string | undefined> = { info: undefined, success: 'teal', error: 'red' };

// One notice per key: a newer one with the same key replaces the older and restarts its time.
export function notify(key: string, { title, message, tone = 'info', ms = 5000 }: NoticeOptions): void {
  notifications.hide(key);
  notifications.show({ id: key, title, message, color: COLOURS[tone], autoClose: ms, withBorder: true });
}

export function dismiss_notice(key: string): void {
  notifications.hide(key);
}
