import { Alert, Button, Group, Loader, SegmentedControl, Stack, Text, Title } from '@mantine/core';
import { IconBulb, IconPlus, IconSearch } from '@tabler/icons-react';
import { useMutation, useQueryClient } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import { useBreadcrumbs } from '../app/frame/breadcrumbs';
import { useScreenTitle } from '../app/use_screen_title';
import { useFailureText } from '../collections/use_collections';
import { repertoire_tasks } from '../endpoints/repertoire_tasks';
import { ScanDialog } from './scan_dialog';
import { read_view, sort_by, TASKS_VIEW_KEY, type TasksView } from './task_list_view';
import type { TaskStatus } from './task_types';
import { TasksTable } from './tasks_table';
import { refresh_tasks, useTasks } from './use_tasks';

const LIST_CAP = 500;

export default function TasksScreen() {
  const { t } = useTranslation();
  const client = useQueryClient();
  const failure_text = useFailureText();
  const [view, setViewState] = useState(() => read_view(window.sessionStorage.getItem(TASKS_VIEW_KEY)));
  const [selected, setSelected] = useState<Set<string>>(new Set());
  const [scanning, setScanning] = useState(false);
  const list = useTasks(view);
  const title = t('screens.repertoire');
  useScreenTitle(title);
  useBreadcrumbs([{ label: title }]);

  const set_view = (next: TasksView) => {
    window.sessionStorage.setItem(TASKS_VIEW_KEY, JSON.stringify(next));
    if (next.status !== view.status) setSelected(new Set());
    setViewState(next);
  };
  const tasks = list.data ?? [];
  const chosen = tasks.filter((task) => selected.has(task.id)).map((task) => task.id);
  // The selection stays when the change fails, so it can be tried again.
  const bulk = useMutation({
    mutationFn: (status: TaskStatus) => repertoire_tasks.bulk(chosen, status),
    onSuccess: () => setSelected(new Set()),
    onSettled: () => refresh_tasks(client),
  });

  const search_button = (
    <Button variant="light" leftSection={<IconSearch size={16} />} onClick={() => setScanning(true)}>
      {t('repertoire.searchCollection')}
    </Button>
  );
  return (
    <Stack component="main" p="lg" gap="md">
      <Group justify="space-between" align="flex-start">
        <div>
          <Title order={1} size="h2">
            {title}
          </Title>
          <Text c="dimmed">{t('repertoire.subtitle')}</Text>
        </div>
        <Group gap="sm">
          <Button component={Link} to="/repertoire/new" variant="default" leftSection={<IconPlus size={16} />}>
            {t('repertoire.newRepertoire')}
          </Button>
          <Button component={Link} to="/ideas" variant="default" leftSection={<IconBulb size={16} />}>
            {t('screens.ideas')}
          </Button>
          {search_button}
        </Group>
      </Group>
      <Group justify="space-between">
        <SegmentedControl
          aria-label={t('repertoire.statusFilter')}
          value={view.status}
          onChange={(status) => set_view({ ...view, status: status === 'closed' ? 'closed' : 'open' })}
          data={[
            { value: 'open', label: t('repertoire.statusOpen') },
            { value: 'closed', label: t('repertoire.statusDone') },
          ]}
        />
        {chosen.length > 0 && (
          <Group gap="sm">
            {view.status === 'open' ? (
              <>
                <Button size="xs" loading={bulk.isPending} onClick={() => bulk.mutate('done')}>
                  {t('repertoire.bulkDone')}
                </Button>
                <Button size="xs" variant="default" loading={bulk.isPending} onClick={() => bulk.mutate('dismissed')}>
                  {t('repertoire.bulkDismiss')}
                </Button>
              </>
            ) : (
              <Button size="xs" loading={bulk.isPending} onClick={() => bulk.mutate('open')}>
                {t('repertoire.bulkReopen')}
              </Button>
            )}
          </Group>
        )}
      </Group>
      {bulk.isError && (
        <Alert color="red" variant="light" role="alert">
          {t('repertoire.bulkError')}
        </Alert>
      )}
      {list.error ? (
        <Alert color="red" variant="light" role="alert">
          {failure_text(list.error)}
        </Alert>
      ) : list.data === undefined ? (
        <Loader size="sm" aria-label={t('common.loading')} />
      ) : tasks.length === 0 ? (
        view.status === 'open' ? (
          <Stack gap="xs" align="flex-start">
            <Text fw={600}>{t('repertoire.emptyTitle')}</Text>
            <Text c="dimmed">{t('repertoire.emptyHint')}</Text>
            {search_button}
          </Stack>
        ) : (
          <Text c="dimmed">{t('repertoire.emptyClosed')}</Text>
        )
      ) : (
        <>
          {tasks.length >= LIST_CAP && (
            <Alert variant="light" role="status">
              {t('repertoire.capNote', { count: LIST_CAP })}
            </Alert>
          )}
          <TasksTable tasks={tasks} view={view} on_sort={(sort) => set_view(sort_by(view, sort))} selected={selected} on_select={setSelected} />
        </>
      )}
      {scanning && <ScanDialog on_close={() => setScanning(false)} />}
    </Stack>
  );
}
