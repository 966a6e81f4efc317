import { Button, SegmentedControl, Select, Stack } from '@mantine/core';
import { IconArrowsSort, IconX } from '@tabler/icons-react';
import { useMutation } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { collection_tools, SORT_FIELDS, type SortField } from '../endpoints/collection_tools';
import type { Collection } from '../endpoints/collections';
import { DialogFooter } from '../ui/dialog_footer';
import { Modal } from '../ui/modal';

const is_field = (value: string | null): value is SortField => (SORT_FIELDS as readonly (string | null)[]).includes(value);

// The collection's own order, used by every listing on every device and by the PGN export.
export function SortDialog({ collection, on_close, on_done }: { collection: Collection; on_close: () => void; on_done: () => void }) {
  const { t } = useTranslation();
  const [field, setField] = useState<SortField>(is_field(collection.sortBy) ? collection.sortBy : 'white');
  const [dir, setDir] = useState<'asc' | 'desc'>(collection.sortDir ?? 'asc');
  const save = useMutation({ mutationFn: (sort_by: SortField | null) => collection_tools.set_sort(collection.id, sort_by, dir), onSuccess: on_done });
  return (
    <Modal title={t('tools.sortTitle')} on_close={on_close}>
      <Stack gap="sm">
        <Select
          label={t('tools.sortField')}
          allowDeselect={false}
          value={field}
          data={SORT_FIELDS.map((value) => ({ value, label: t(`tools.sort_${value}`) }))}
          onChange={(value) => is_field(value) && setField(value)}
        />
        <SegmentedControl
          aria-label={t('tools.sortDirection')}
          value={dir}
          onChange={(value) => setDir(value === 'desc' ? 'desc' : 'asc')}
          data={[
            { value: 'asc', label: t('tools.sortAsc') },
            { value: 'desc', label: t('tools.sortDesc') },
          ]}
        />
      </Stack>
      <DialogFooter error={save.error} on_cancel={on_close}>
        {collection.sortBy && (
          <Button variant="subtle" leftSection={<IconX size={18} />} disabled={save.isPending} onClick={() => save.mutate(null)}>
            {t('tools.sortClear')}
          </Button>
        )}
        <Button leftSection={<IconArrowsSort size={18} />} loading={save.isPending} onClick={() => save.mutate(field)}>
          {t('collections.save')}
        </Button>
      </DialogFooter>
    </Modal>
  );
}
