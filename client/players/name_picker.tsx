import { Button, Combobox, Group, Loader, Pill, PillsInput, Text, Tooltip, useCombobox } from '@mantine/core';
import { IconCheck } from '@tabler/icons-react';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { MergeNamesDialog } from './merge_names_dialog';
import { select_all_action, type NameEntry } from './name_suggestions';
import { useNameSuggestions } from './use_name_suggestions';

const SELECT_ALL = '\u0000all';

// Chooses the spellings that stand for one player; two or more may be merged into one.
export function PlayerNamePicker({ names, on_change }: { names: string[]; on_change: (names: string[]) => void }) {
  const { t } = useTranslation();
  const combobox = useCombobox({ onDropdownClose: () => combobox.resetSelectedOption() });
  const [text, setText] = useState('');
  const [opened, setOpened] = useState(false);
  const [merging, setMerging] = useState<NameEntry[] | null>(null);
  const { shown, loading, count_of } = useNameSuggestions(text, opened);
  const all_action = select_all_action(shown, names, text);

  const toggle = (name: string) => on_change(names.includes(name) ? names.filter((n) => n !== name) : [...names, name]);
  function pick(value: string) {
    if (value !== SELECT_ALL) return toggle(value);
    const listed = shown.map((entry) => entry.name);
    on_change(all_action === 'unselect' ? names.filter((n) => !listed.includes(n)) : [...names, ...listed.filter((n) => !names.includes(n))]);
    setText('');
    combobox.closeDropdown();
  }

  return (
    <Group gap="xs" align="flex-start" wrap="nowrap" className="name-picker">
      <Combobox store={combobox} onOptionSubmit={pick}>
        <Combobox.DropdownTarget>
          <PillsInput flex={1} miw={260} onClick={() => combobox.openDropdown()}>
            <Pill.Group>
              {names.map((name) => (
                <Pill key={name} withRemoveButton onRemove={() => toggle(name)} removeButtonProps={{ 'aria-label': t('preparation.removeAlias', { name }) }}>
                  {name}
                </Pill>
              ))}
              <Combobox.EventsTarget>
                <PillsInput.Field
                  value={text}
                  aria-label={t('preparation.playerPlaceholder')}
                  placeholder={t(names.length === 0 ? 'preparation.playerPlaceholder' : 'preparation.addAliasPlaceholder')}
                  onFocus={() => {
                    setOpened(true);
                    combobox.openDropdown();
                  }}
                  onBlur={() => combobox.closeDropdown()}
                  onChange={(event) => {
                    setText(event.currentTarget.value);
                    combobox.openDropdown();
                    combobox.updateSelectedOptionIndex();
                  }}
                  onKeyDown={(event) => {
                    if (event.key === 'Backspace' && text === '' && names.length > 0) {
                      event.preventDefault();
                      on_change(names.slice(0, -1));
                    }
                  }}
                />
              </Combobox.EventsTarget>
            </Pill.Group>
          </PillsInput>
        </Combobox.DropdownTarget>
        <Combobox.Dropdown>
          <Combobox.Options mah={320} style={{ overflowY: 'auto' }}>
            {all_action && (
              <Combobox.Option value={SELECT_ALL}>
                {t(all_action === 'select' ? 'preparation.selectAll' : 'preparation.unselectAll', { count: shown.length })}
              </Combobox.Option>
            )}
            {shown.map((entry) => (
              <Combobox.Option value={entry.name} key={entry.name} active={names.includes(entry.name)}>
                <Group gap="xs" wrap="nowrap" justify="space-between">
                  <Group gap={6} wrap="nowrap">
                    {names.includes(entry.name) ? <IconCheck size={14} aria-hidden /> : <span style={{ inlineSize: 14 }} />}
                    <span>{entry.name}</span>
                  </Group>
                  <Text size="xs" c="dimmed">
                    {entry.count}
                  </Text>
                </Group>
              </Combobox.Option>
            ))}
            {shown.length === 0 &&
              (loading ? (
                <Combobox.Empty>
                  <Group gap="xs" justify="center">
                    <Loader size="xs" /> {t('common.loading')}
                  </Group>
                </Combobox.Empty>
              ) : (
                <Combobox.Empty>{t('preparation.noPlayers')}</Combobox.Empty>
              ))}
          </Combobox.Options>
        </Combobox.Dropdown>
      </Combobox>
      {names.length >= 2 && (
        <Tooltip label={t('preparation.mergeHint')}>
          <Button variant="default" onClick={() => setMerging(names.map((name) => ({ name, count: count_of(name) })))}>
            {t('preparation.mergeBtn')}
          </Button>
        </Tooltip>
      )}
      {merging && <MergeNamesDialog entries={merging} on_close={(kept) => { setMerging(null); if (kept) on_change(kept); }} />}
    </Group>
  );
}
