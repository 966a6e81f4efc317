import { Button } from '@mantine/core';
import { IconArrowBackUp, IconDeviceFloppy } from '@tabler/icons-react';
import { useMutation } from '@tanstack/react-query';
import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { collections, type Collection, type Use } from '../endpoints/collections';
import { useSession } from '../session/session_context';
import { Modal } from '../ui/modal';
import { useRefreshCollections } from './use_collections';
import { UsesField } from './uses_field';
import { DialogFooter } from '../ui/dialog_footer';
import { StackForm } from '../ui/stack_form';

// Every user may put a collection to uses of their own; an empty list follows the defined ones.
export function MyUsesDialog({ collection, on_close }: { collection: Collection; on_close: () => void }) {
  const { t } = useTranslation();
  const { user } = useSession();
  const refresh = useRefreshCollections();
  const [uses, setUses] = useState<Use[]>(collection.myUses.length > 0 ? collection.myUses : collection.uses);
  const save = useMutation({
    mutationFn: (chosen: Use[]) => collections.set_my_uses(collection.id, chosen),
    onSuccess: async () => {
      await refresh();
      on_close();
    },
  });

  function submit(event: FormEvent) {
    event.preventDefault();
    save.mutate(uses);
  }

  return (
    <Modal title={t('uses.myTitle')} on_close={on_close}>
      <StackForm on_submit={submit}>
        <UsesField value={uses} onChange={setUses} may_set_reference={user?.isSystemAdmin === true} />
        <DialogFooter error={save.error} on_cancel={on_close}>
          <Button type="submit" loading={save.isPending} leftSection={<IconDeviceFloppy size={18} />}>
            {t('collections.save')}
          </Button>
          <Button variant="default" disabled={save.isPending} leftSection={<IconArrowBackUp size={18} />} onClick={() => save.mutate([])}>
            {t('uses.inherit')}
          </Button>
        </DialogFooter>
      </StackForm>
    </Modal>
  );
}
