import { Button, Group, Select, Stack, Text } from '@mantine/core';
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useCollections } from '../collections/use_collections';
import type { ExplorerScope } from '../endpoints/positions';
import { ReferenceExplorer, type ReferenceExplorerProps } from '../explorer/reference_explorer';
import { read_search_collection, SEARCH_COLLECTION_KEY, type SearchCollection } from './search_collection';

// The explorer over one collection the user picks; the pick is remembered for the next visit.
export function CollectionExplorer(props: Omit<ReferenceExplorerProps, 'scope'>) {
  const { t } = useTranslation();
  const [chosen, setChosen] = useState(() => read_search_collection(localStorage.getItem(SEARCH_COLLECTION_KEY)));
  const [picking, setPicking] = useState(chosen === null);
  const scope = useMemo<ExplorerScope | null>(() => (chosen ? { kind: 'collection', id: chosen.id } : null), [chosen]);

  function choose(next: SearchCollection) {
    localStorage.setItem(SEARCH_COLLECTION_KEY, JSON.stringify(next));
    setChosen(next);
    setPicking(false);
  }

  return (
    <Stack gap="xs">
      {picking || !scope ? (
        <CollectionPicker on_choose={choose} />
      ) : (
        <Group justify="space-between" gap="xs" wrap="nowrap">
          <Text size="sm" fw={500} truncate>
            {chosen?.name}
          </Text>
          <Button size="compact-xs" variant="subtle" onClick={() => setPicking(true)}>
            {t('tables.colChange')}
          </Button>
        </Group>
      )}
      {scope && !picking && <ReferenceExplorer key={scope.kind === 'collection' ? scope.id : ''} {...props} scope={scope} />}
    </Stack>
  );
}

function CollectionPicker({ on_choose }: { on_choose: (chosen: SearchCollection) => void }) {
  const { t } = useTranslation();
  const list = useCollections().data ?? [];
  return (
    <Select
      label={t('tables.colPick')}
      data={list.map((c) => ({ value: c.id, label: c.name }))}
      value={null}
      onChange={(id) => {
        const picked = list.find((c) => c.id === id);
        if (picked) on_choose({ id: picked.id, name: picked.name });
      }}
      searchable
    />
  );
}
