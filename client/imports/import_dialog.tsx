import { Alert, Button, Code, Collapse, Group, Loader, Progress, Stack, Text } from '@mantine/core';
import { IconChevronDown, IconChevronUp, IconFolderOpen } from '@tabler/icons-react';
import { useQuery } from '@tanstack/react-query';
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Link, useLocation } from 'react-router';
import { imports, type ImportLog } from '../endpoints/imports';
import { Modal } from '../ui/modal';
import { Counters } from './counters';
import { import_summary, near_bottom, processed, progress_percent } from './import_summary';

const POLL_MS = 500;

// Follows one import until it ends, then tells the caller once.
export function ImportDialog({ log_id, on_close, on_finished }: { log_id: string; on_close: () => void; on_finished: (log: ImportLog) => void }) {
  const { t, i18n } = useTranslation();
  const location = useLocation();
  const reported = useRef(false);
  const log = useQuery({
    queryKey: ['import-log', log_id],
    queryFn: () => imports.log(log_id),
    refetchInterval: (query) => (query.state.data && query.state.data.status !== 'running' ? false : POLL_MS),
    refetchIntervalInBackground: true,
    retry: true,
  });
  const data = log.data;
  const running = !data || data.status === 'running';
  useEffect(() => {
    if (data && data.status !== 'running' && !reported.current) {
      reported.current = true;
      on_finished(data);
    }
  }, [data, on_finished]);

  const number = (n: number) => n.toLocaleString(i18n.language, { useGrouping: 'always' as never });
  const title = t(running ? 'import.modalTitle' : data?.status === 'error' ? 'import.modalTitleError' : 'import.modalTitleDone');
  const summary = data ? import_summary(data, number) : null;
  const on_collection_page = data ? location.pathname === `/collections/${data.databaseId}` : true;
  const counters: [string, string][] = data
    ? [
        [t('import.new'), number(data.imported)],
        [t('import.duplicates'), number(data.duplicates)],
        [t('import.errors'), number(data.errors)],
        ...(data.totalGames > 0 ? ([[t('import.processed'), `${number(processed(data))} / ${number(data.totalGames)}`]] as [string, string][]) : []),
        [t('import.time'), `${(data.elapsedMs / 1000).toFixed(1)}s`],
      ]
    : [];
  return (
    <Modal title={data ? `${title} — ${data.fileName}` : title} on_close={() => !running && on_close()} wide>
      <Stack gap="sm">
        {data ? (
          <>
            <Counters entries={counters} />
            <Progress.Root size="lg" aria-label={t('import.progress')}>
              <Progress.Section
                value={running ? progress_percent(data) : 100}
                color={data.status === 'error' ? 'red' : undefined}
                striped={running}
                animated={running}
                aria-label={t('import.progress')}
              />
            </Progress.Root>
            {summary && (
              <Alert color={data.status === 'error' ? 'red' : 'teal'} variant="light" role="status">
                {t(summary.key, { count: summary.count, dup: summary.dup })}
              </Alert>
            )}
            <ImportDetails text={data.log} open_at_start={data.status === 'error'} />
          </>
        ) : (
          <Group gap="sm" aria-busy="true">
            <Loader size="sm" />
            <Text c="dimmed">{t('common.loading')}</Text>
          </Group>
        )}
        <Group justify="flex-end" gap="sm">
          {data?.status === 'ok' && !on_collection_page && (
            <Button variant="default" component={Link} to={`/collections/${data.databaseId}`} onClick={on_close} leftSection={<IconFolderOpen size={18} />}>
              {t('import.openCollection')}
            </Button>
          )}
          <Button loading={running} onClick={on_close}>
            {running ? t('import.running') : t('common.close')}
          </Button>
        </Group>
      </Stack>
    </Modal>
  );
}

function ImportDetails({ text, open_at_start }: { text: string; open_at_start: boolean }) {
  const { t } = useTranslation();
  const box = useRef<HTMLPreElement>(null);
  const [open, setOpen] = useState(open_at_start);
  const [follow, setFollow] = useState(true);
  useEffect(() => {
    if (follow && box.current) box.current.scrollTop = box.current.scrollHeight;
  }, [text, follow, open]);
  return (
    <div>
      <Button
        variant="subtle"
        size="compact-sm"
        leftSection={open ? <IconChevronUp size={16} /> : <IconChevronDown size={16} />}
        aria-expanded={open}
        onClick={() => setOpen(!open)}
      >
        {t('import.details')}
      </Button>
      <Collapse in={open}>
        <Code block ref={box} mah={240} mt="xs" style={{ overflowY: 'auto' }} onScroll={(event) => setFollow(near_bottom(event.currentTarget))}>
          {text}
        </Code>
        {!follow && (
          <Button variant="subtle" size="compact-sm" mt={4} onClick={() => setFollow(true)}>
            {t('import.scrollToBottom')}
          </Button>
        )}
      </Collapse>
    </div>
  );
}
