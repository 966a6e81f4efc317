import { Button, Stack, Text, TextInput } from '@mantine/core';
import { useMutation } from '@tanstack/react-query';
import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { Modal } from '../ui/modal';
import { games } from '../endpoints/games';
import { tournament_patch } from './tournament_rules';
import { DialogFooter } from '../ui/dialog_footer';

interface TournamentProps {
  collection_id: string;
  ids: string[];
  event: string;
  on_close: () => void;
  on_done: () => void;
}

export function EditTournamentDialog({ collection_id, ids, event: common_event, on_close, on_done }: TournamentProps) {
  const { t } = useTranslation();
  const [fields, setFields] = useState({ event: common_event, site: '', round: '', gameDate: '' });
  const patch = tournament_patch(fields);
  const save = useMutation({ mutationFn: () => games.bulk_update(collection_id, ids, patch), onSuccess: on_done });
  const field = (key: keyof typeof fields, label: string) => (
    <TextInput label={t(label)} value={fields[key]} onChange={(event) => setFields({ ...fields, [key]: event.currentTarget.value })} />
  );

  function submit(event: FormEvent) {
    event.preventDefault();
    save.mutate();
  }

  return (
    <Modal title={t('bulk.editTournamentTitle')} on_close={on_close}>
      <form onSubmit={submit} noValidate>
        <Stack gap="xs">
          <Text size="sm" c="dimmed">
            {t('bulk.editTournamentDesc')}
          </Text>
          {field('event', 'gameHeader.event')}
          {field('site', 'gameHeader.site')}
          {field('round', 'gameHeader.round')}
          {field('gameDate', 'gameHeader.date')}
        </Stack>
        <DialogFooter error={save.error} on_cancel={on_close}>
          <Button type="submit" loading={save.isPending} disabled={Object.keys(patch).length === 0}>
            {t('collections.save')}
          </Button>
        </DialogFooter>
      </form>
    </Modal>
  );
}
