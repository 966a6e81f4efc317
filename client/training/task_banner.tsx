import { Alert, Button, Group, Text } from '@mantine/core';
import { IconChecklist } from '@tabler/icons-react';
import { useMutation, useQueryClient } from '@tanstack/react-query';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { repertoire_tasks } from '../endpoints/repertoire_tasks';
import { side_marks } from './repertoire_sides';
import { expected_text, move_label } from './task_move_cell';
import type { RepertoireTask, TaskKind, TaskStatus } from './task_types';
import { refresh_tasks } from './use_tasks';

const TITLES: Record<TaskKind, string> = {
  'review-import': 'repertoire.bannerReview',
  'review-failed': 'repertoire.bannerReview',
  'deviation-mine': 'repertoire.bannerMine',
  'deviation-theirs': 'repertoire.bannerTheirs',
};

// What the task asks of the game shown, and its status buttons.
export function TaskBanner({ task }: { task: RepertoireTask }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const client = useQueryClient();
  const payload = task.payload ?? {};
  const move = move_label(payload.moveNumber, payload.isWhiteMove, payload.moveSan);
  const expected = expected_text(payload.expectedSan);
  // A change another device already made counts as made.
  const change = useMutation({
    mutationFn: async (status: TaskStatus) => {
      try {
        await repertoire_tasks.set_status(task.id, status);
      } catch (error) {
        const fresh = await repertoire_tasks.get(task.id).catch(() => null);
        if (fresh?.status !== status) throw error;
      }
    },
    onSuccess: (_, status) => {
      if (status !== 'open') navigate('/repertoire');
    },
    onSettled: () => refresh_tasks(client),
  });

  return (
    <Alert color="blue" variant="light" icon={<IconChecklist size={18} />} title={t(TITLES[task.kind])} role="note" mb="xs" data-testid="task-banner">
      <Group gap="md" justify="space-between">
        <Text size="sm">
          {task.database && `${side_marks(task.database.isRepertoireWhite, task.database.isRepertoireBlack)} ${task.database.shortName || task.database.name}`}
          {move && ` · ${t('repertoire.colMove')} ${move}`}
          {expected && ` · ${t('repertoire.insteadOf')} ${expected}`}
        </Text>
        <Group gap="xs">
          {task.status === 'open' ? (
            <>
              <Button size="xs" loading={change.isPending} onClick={() => change.mutate('done')}>
                {t('repertoire.done')}
              </Button>
              <Button size="xs" variant="default" loading={change.isPending} onClick={() => change.mutate('dismissed')}>
                {t('repertoire.dismiss')}
              </Button>
            </>
          ) : (
            <>
              <Text size="sm" c="dimmed">
                {t(task.status === 'done' ? 'repertoire.statusDoneText' : 'repertoire.dismissed')}
              </Text>
              <Button size="xs" variant="default" loading={change.isPending} onClick={() => change.mutate('open')}>
                {t('repertoire.reopen')}
              </Button>
            </>
          )}
        </Group>
      </Group>
      {change.isError && (
        <Text size="sm" c="red" role="alert" mt="xs">
          {t('repertoire.taskUpdateError')}
        </Text>
      )}
    </Alert>
  );
}
