import {
  IconArrowBackUp,
  IconBook,
  IconCheck,
  IconChess,
  IconExternalLink,
  IconFolderOpen,
  IconPlayerPlay,
  IconTemplate,
  IconX,
} from '@tabler/icons-react';
import { useMutation, useQueryClient } from '@tanstack/react-query';
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import type { ContextMenuItem } from '../app/frame/context_menu_host';
import { notify } from '../app/frame/notices';
import { collection_path } from '../collections/row_menu';
import { useFailureText } from '../collections/use_collections';
import { repertoire_tasks } from '../endpoints/repertoire_tasks';
import { saved_to_model_text } from '../games/use_copy_to_model';
import { environment } from '../platform/environment';
import { analysis_path, can_save_to_model, game_path, review_path } from './task_paths';
import type { RepertoireTask, TaskStatus } from './task_types';
import { refresh_tasks } from './use_tasks';

const ICON = 16;

export function useTaskStatus() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: ({ id, status }: { id: string; status: TaskStatus }) => repertoire_tasks.set_status(id, status),
    onSettled: () => refresh_tasks(client),
  });
}

export function useSaveTaskToModel() {
  const { t } = useTranslation();
  const failure_text = useFailureText();
  return useMutation({
    mutationFn: (id: string) => {
      notify('task-save-to-model', { message: t('game.saveToModelSaving'), ms: false });
      return repertoire_tasks.save_to_model(id);
    },
    onSuccess: (answer) => notify('task-save-to-model', { message: saved_to_model_text(t, answer), tone: 'success' }),
    onError: (error) => notify('task-save-to-model', { message: failure_text(error) || t('game.copyToModelFailed'), tone: 'error' }),
  });
}

// The row menu of a task: where it leads, then what becomes of it.
export function useTaskMenu(): (task: RepertoireTask) => ContextMenuItem[] {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const status = useTaskStatus();
  const save = useSaveTaskToModel();
  const failure_text = useFailureText();
  const change = (task: RepertoireTask, next: TaskStatus) =>
    status.mutate({ id: task.id, status: next }, { onError: (error) => notify('task-status', { message: failure_text(error), tone: 'error' }) });

  const open = (label: string, tab_label: string, path: string | null, icon: ReactNode): ContextMenuItem[] => {
    if (path === null) return [];
    const items: ContextMenuItem[] = [{ label, icon, on_click: () => void navigate(path) }];
    if (!environment.in_desktop_shell) items.push({ label: tab_label, icon: <IconExternalLink size={ICON} />, on_click: () => window.open(path, '_blank', 'noopener') });
    return items;
  };

  return (task) => {
    const review = task.kind === 'review-failed' ? review_path(task) : null;
    const items: ContextMenuItem[] = [
      ...(review ? [{ label: t('repertoire.review'), icon: <IconPlayerPlay size={ICON} />, on_click: () => void navigate(review) }] : []),
      ...open(t('repertoire.openAnalysis'), t('repertoire.openAnalysisTab'), analysis_path(task), <IconBook size={ICON} />),
      ...open(t('repertoire.openGame'), t('repertoire.openGameTab'), game_path(task), <IconChess size={ICON} />),
    ];
    if (task.database) {
      const path = collection_path(task.database.id);
      items.push({ label: t('repertoire.openCollection'), icon: <IconFolderOpen size={ICON} />, on_click: () => void navigate(path) });
    }
    if (can_save_to_model(task)) items.push({ label: t('repertoire.saveToModel'), icon: <IconTemplate size={ICON} />, on_click: () => save.mutate(task.id) });
    if (task.status === 'open') {
      items.push({ label: t('repertoire.markDone'), icon: <IconCheck size={ICON} />, divider: true, on_click: () => change(task, 'done') });
      items.push({ label: t('repertoire.dismiss'), icon: <IconX size={ICON} />, on_click: () => change(task, 'dismissed') });
    } else {
      items.push({ label: t('repertoire.reopen'), icon: <IconArrowBackUp size={ICON} />, divider: true, on_click: () => change(task, 'open') });
    }
    return items;
  };
}
