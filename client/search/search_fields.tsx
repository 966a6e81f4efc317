import { Button, Checkbox, Group, Input, SegmentedControl, Select, SimpleGrid, Text, TextInput } from '@mantine/core';
import { IconSearch, IconX } from '@tabler/icons-react';
import type { FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { can_search, eco_input, year_input, type GameSearchForm, type SearchColor, type SearchResult } from './search_form';

interface Props {
  form: GameSearchForm;
  on_edit: (fields: Partial<GameSearchForm>) => void;
  on_search: () => void;
  on_clear: () => void;
}

// The search form: names, colour, result, years, tournament, ECO and the two switches.
export function SearchFields({ form, on_edit, on_search, on_clear }: Props) {
  const { t } = useTranslation();
  const allowed = can_search(form);
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (allowed) on_search();
  };
  const text = (field: 'player' | 'opponent' | 'event', label: string) => (
    <TextInput label={label} value={form[field]} maxLength={200} onChange={(e) => on_edit({ [field]: e.currentTarget.value })} />
  );

  return (
    <form onSubmit={submit} aria-label={t('searchGames.title')}>
      <SimpleGrid cols={{ base: 1, xs: 2, md: 4 }} spacing="sm" verticalSpacing="xs">
        {text('player', t('searchGames.player'))}
        {text('opponent', t('searchGames.opponent'))}
        {text('event', t('gameHeader.event'))}
        <Select
          label={t('gameHeader.result')}
          value={form.result}
          allowDeselect={false}
          data={[
            { value: '', label: t('searchGames.anyResult') },
            { value: '1-0', label: '1-0' },
            { value: '1/2-1/2', label: '½-½' },
            { value: '0-1', label: '0-1' },
          ]}
          onChange={(value) => on_edit({ result: (value ?? '') as SearchResult })}
        />
        <TextInput label={t('searchGames.yearFrom')} inputMode="numeric" value={form.yearFrom} onChange={(e) => on_edit({ yearFrom: year_input(e.currentTarget.value) })} />
        <TextInput label={t('searchGames.yearTo')} inputMode="numeric" value={form.yearTo} onChange={(e) => on_edit({ yearTo: year_input(e.currentTarget.value) })} />
        <TextInput label={t('gameHeader.eco')} value={form.eco} onChange={(e) => on_edit({ eco: eco_input(e.currentTarget.value) })} />
        <Input.Wrapper label={t('searchGames.color')}>
          <SegmentedControl
            fullWidth
            aria-label={t('searchGames.color')}
            value={form.color}
            onChange={(value) => on_edit({ color: value as SearchColor })}
            data={[
              { value: 'any', label: t('searchGames.colorAny') },
              { value: 'white', label: t('gameHeader.white') },
              { value: 'black', label: t('gameHeader.black') },
            ]}
          />
        </Input.Wrapper>
      </SimpleGrid>
      <Group justify="space-between" mt="sm" gap="sm">
        <Group gap="lg">
          <Checkbox label={t('searchGames.annotated')} checked={form.annotated} onChange={(e) => on_edit({ annotated: e.currentTarget.checked })} />
          <Checkbox
            label={t('searchGames.withReference')}
            description={t('searchGames.referenceHint')}
            checked={form.scope === 'all'}
            onChange={(e) => on_edit({ scope: e.currentTarget.checked ? 'all' : 'mine' })}
          />
        </Group>
        <Group gap="sm">
          <Button variant="default" leftSection={<IconX size={18} />} onClick={on_clear}>
            {t('searchGames.clear')}
          </Button>
          {!allowed && (
            <Text size="sm" c="dimmed" id="search-games-hint">
              {t('searchGames.hint')}
            </Text>
          )}
          <Button type="submit" leftSection={<IconSearch size={18} />} disabled={!allowed} aria-describedby={allowed ? undefined : 'search-games-hint'}>
            {t('searchGames.search')}
          </Button>
        </Group>
      </Group>
    </form>
  );
}
