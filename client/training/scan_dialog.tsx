import { Alert, Button, Group, Loader, Select, Stack, Text, TextInput } from '@mantine/core';
import { useMutation, useQueryClient } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useCollections } from '../collections/use_collections';
import { repertoire_tasks, type ScanRequest } from '../endpoints/repertoire_tasks';
import { DialogFooter } from '../ui/dialog_footer';
import { Modal } from '../ui/modal';
import { dates_in_order, scan_lines, scan_made_tasks, type ScanLine } from './scan_result';
import { refresh_tasks } from './use_tasks';

// Searches one collection for games that reach the user's repertoires, newest first.
export function ScanDialog({ on_close }: { on_close: () => void }) {
  const { t, i18n } = useTranslation();
  const client = useQueryClient();
  const collections = useCollections();
  const [collection, setCollection] = useState<string | null>(null);
  const [from, setFrom] = useState('');
  const [to, setTo] = useState('');
  const scan = useMutation({
    mutationFn: (request: ScanRequest) => repertoire_tasks.scan(request),
    onSuccess: (answer) => scan_made_tasks(answer) && refresh_tasks(client),
  });
  const ordered = dates_in_order(from, to);
  const number = (value: number) => value.toLocaleString(i18n.language);

  const search = (date_to = to) => {
    if (collection === null) return;
    scan.mutate({ collectionId: collection, ...(from ? { dateFrom: from } : {}), ...(date_to ? { dateTo: date_to } : {}) });
  };
  // A new range makes the last answer stale.
  const change_date = (set: (value: string) => void) => (value: string) => {
    set(value);
    scan.reset();
  };
  const line = (entry: ScanLine, index: number) => {
    switch (entry.kind) {
      case 'text':
        return entry.tone === 'warning' ? (
          <Alert key={index} color="yellow" variant="light">
            {t(entry.key)}
          </Alert>
        ) : (
          <Text key={index}>{t(entry.key)}</Text>
        );
      case 'figure':
        return (
          <Group key={index} justify="space-between" data-testid={entry.key}>
            <Text>{t(entry.key, entry.params)}</Text>
            <Text fw={600}>{number(entry.value)}</Text>
          </Group>
        );
      case 'continue':
        return (
          <Alert key={index} variant="light">
            <Stack gap="xs" align="flex-start">
              <Text size="sm">{t('repertoire.scanTruncated', { scanned: number(entry.scanned), total: number(entry.total), date: entry.date })}</Text>
              <Button
                size="xs"
                onClick={() => {
                  setTo(entry.date);
                  search(entry.date);
                }}
              >
                {t('repertoire.scanContinue')}
              </Button>
            </Stack>
          </Alert>
        );
    }
  };

  const choices = (collections.data ?? []).filter((entry) => entry.historyYear === null).map((entry) => ({ value: entry.id, label: entry.name }));
  return (
    <Modal title={t('repertoire.scanTitle')} on_close={() => !scan.isPending && on_close()}>
      <Stack gap="sm">
        <Select
          label={t('repertoire.scanCollection')}
          data={choices}
          value={collection}
          onChange={(value) => {
            setCollection(value);
            scan.reset();
          }}
          searchable
        />
        <Group grow>
          <TextInput type="date" label={t('repertoire.scanFrom')} value={from} onChange={(event) => change_date(setFrom)(event.currentTarget.value)} />
          <TextInput type="date" label={t('repertoire.scanTo')} value={to} onChange={(event) => change_date(setTo)(event.currentTarget.value)} />
        </Group>
        <Text size="xs" c="dimmed">
          {t('repertoire.scanDatesHint')}
        </Text>
        {!ordered && (
          <Text size="sm" c="red" role="alert">
            {t('repertoire.scanDatesOrder')}
          </Text>
        )}
        {scan.isPending && (
          <Group gap="xs" role="status">
            <Loader size="xs" />
            <Text size="sm">{t('repertoire.scanRunning')}</Text>
          </Group>
        )}
        {scan.data && (
          <Stack gap={4} data-testid="scan-result">
            {scan_lines(scan.data).map(line)}
          </Stack>
        )}
        <DialogFooter error={scan.error} on_cancel={on_close}>
          <Button onClick={() => search()} disabled={collection === null || !ordered || scan.isPending}>
            {t('repertoire.scanSearch')}
          </Button>
        </DialogFooter>
      </Stack>
    </Modal>
  );
}
