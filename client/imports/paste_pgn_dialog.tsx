import { Alert, Button, Group, Radio, Select, Stack, Text, Textarea, TextInput } from '@mantine/core';
import { IconChessKnight, IconFileImport, IconStarFilled } from '@tabler/icons-react';
import { useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { Modal } from '../ui/modal';
import { collections, type Collection } from '../endpoints/collections';
import { is_fen, new_collection_name, pasted_file_name } from './paste_rules';
import type { ImportFlow } from './use_import_flow';
import { DialogFooter } from '../ui/dialog_footer';

// Pasted PGN goes to a new or an existing collection as an uploaded file; a lone FEN is offered on a board instead.
export function PastePgnDialog({ writable, flow, on_close }: { writable: Collection[]; flow: ImportFlow; on_close: () => void }) {
  const { t, i18n } = useTranslation();
  const navigate = useNavigate();
  const [text, setText] = useState('');
  const [target, setTarget] = useState<'new' | 'existing'>('new');
  const [name, setName] = useState('');
  const [existing, setExisting] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  // A retry after a failed upload reuses the collection made the first time.
  const created = useRef<{ name: string; id: string } | null>(null);

  const fen = is_fen(text);
  const sorted = [...writable].sort((a, b) => Number(b.isStarred) - Number(a.isStarred) || a.name.localeCompare(b.name, i18n.language));
  const starred = new Set(writable.filter((c) => c.isStarred).map((c) => c.id));

  async function submit() {
    setBusy(true);
    setError(null);
    try {
      const now = new Date();
      let id: string;
      let file_name: string;
      if (target === 'new') {
        const wanted = new_collection_name(name, text, now);
        if (created.current?.name !== wanted) created.current = { name: wanted, id: (await collections.create({ name: wanted, shortName: '', description: '', uses: [] })).id };
        id = created.current.id;
        file_name = `${wanted}.pgn`;
      } else {
        id = existing;
        file_name = pasted_file_name(text, t('collections.pastePgnFileBase'), now);
      }
      const file = new Blob([text], { type: 'application/x-chess-pgn' });
      if (await flow.start(id, file, file_name)) on_close();
    } catch (failure) {
      setError(failure instanceof Error && failure.message ? failure.message : t('common.unknownError'));
    } finally {
      setBusy(false);
    }
  }

  return (
    <Modal title={t('collections.pastePgnTitle')} on_close={on_close} wide>
      <Stack gap="sm">
        <Textarea
          value={text}
          onChange={(event) => setText(event.currentTarget.value)}
          aria-label={t('collections.pastePgnText')}
          placeholder={t('collections.pastePgnPlaceholder')}
          autosize
          minRows={8}
          maxRows={16}
          ff="monospace"
          autoFocus
        />
        {fen ? (
          <Alert color="blue" variant="light" icon={<IconChessKnight size={18} />}>
            <Group justify="space-between" gap="sm">
              <Text size="sm" role="status">
                {t('collections.pastePgnDetectedFen')}
              </Text>
              <Button size="xs" leftSection={<IconChessKnight size={16} />} onClick={() => navigate(`/tables?fen=${encodeURIComponent(text.trim())}`)}>
                {t('collections.pastePgnOpenBoard')}
              </Button>
            </Group>
          </Alert>
        ) : (
          <Radio.Group label={t('collections.pastePgnTarget')} value={target} onChange={(chosen) => setTarget(chosen as 'new' | 'existing')}>
            <Stack gap="xs" mt="xs">
              <Radio value="new" label={t('collections.pastePgnNew')} />
              {target === 'new' && (
                <TextInput value={name} onChange={(event) => setName(event.currentTarget.value)} aria-label={t('collections.name')} placeholder={new_collection_name('', text, new Date())} />
              )}
              <Radio value="existing" label={t('collections.pastePgnExisting')} disabled={writable.length === 0} />
              {target === 'existing' && (
                <Select
                  aria-label={t('collections.pastePgnExisting')}
                  placeholder={t('collections.search')}
                  data={sorted.map((c) => ({ value: c.id, label: c.name }))}
                  value={existing || null}
                  onChange={(chosen) => setExisting(chosen ?? '')}
                  renderOption={({ option }) => (
                    <Group gap={6} wrap="nowrap">
                      {starred.has(option.value) && <IconStarFilled size={14} color="var(--mantine-color-yellow-5)" />}
                      {option.label}
                    </Group>
                  )}
                  searchable
                />
              )}
            </Stack>
          </Radio.Group>
        )}
        {(error ?? flow.failure) && (
          <Alert color="red" variant="light" role="alert">
            {error ?? flow.failure}
          </Alert>
        )}
        <DialogFooter error={null} on_cancel={on_close}>
          {!fen && (
            <Button
              loading={busy}
              disabled={text.trim() === '' || (target === 'existing' && existing === '')}
              leftSection={<IconFileImport size={18} />}
              onClick={() => void submit()}
            >
              {t('collections.pastePgnImport')}
            </Button>
          )}
        </DialogFooter>
      </Stack>
    </Modal>
  );
}
