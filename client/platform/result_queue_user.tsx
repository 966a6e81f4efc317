import { useEffect } from 'react';
import { SESSION_CHANGED, useSession } from '../session/session_context';
import { result_queue } from './results';

// Hands the signed-in user to the result queue, and resends what a renewed sign-in may now let through.
export function ResultQueueUser() {
  const { user } = useSession();
  const id = user?.id ?? null;
  useEffect(() => result_queue.set_user(id), [id]);
  useEffect(() => {
    const renewed = () => result_queue.retry();
    window.addEventListener(SESSION_CHANGED, renewed);
    return () => window.removeEventListener(SESSION_CHANGED, renewed);
  }, []);
  return null;
}
