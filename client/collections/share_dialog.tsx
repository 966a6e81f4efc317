import { Alert, Badge, Button, Group, Select, Table, Text } from '@mantine/core';
import { IconUserPlus, IconUserX } from '@tabler/icons-react';
import { useMutation, useQuery } from '@tanstack/react-query';
import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { TextField } from '../accounts/text_field';
import { collections, type Collection, type Role } from '../endpoints/collections';
import { Modal } from '../ui/modal';
import { useFailureText } from './use_collections';
import { StackForm } from '../ui/stack_form';

const ROLES: Role[] = ['reader', 'editor', 'admin'];

// Granting a role to someone who already has one changes it.
export function ShareDialog({ collection, on_close }: { collection: Collection; on_close: () => void }) {
  const { t } = useTranslation();
  const failure_text = useFailureText();
  const access = useQuery({ queryKey: ['collection-access', collection.id], queryFn: () => collections.access(collection.id) });
  const [username, setUsername] = useState('');
  const [role, setRole] = useState<Role>('reader');
  const grant = useMutation({
    mutationFn: () => collections.grant(collection.id, username.trim(), role),
    onSuccess: async () => {
      setUsername('');
      await access.refetch();
    },
  });
  const revoke = useMutation({
    mutationFn: (user_id: string) => collections.revoke(collection.id, user_id),
    onSuccess: () => access.refetch(),
  });

  function submit(event: FormEvent) {
    event.preventDefault();
    grant.mutate();
  }

  const failure = access.error ?? grant.error ?? revoke.error;
  return (
    <Modal title={t('access.title', { name: collection.name })} on_close={on_close}>
      {access.data?.length === 0 && <Text c="dimmed">{t('access.empty')}</Text>}
      {(access.data?.length ?? 0) > 0 && (
        <Table verticalSpacing={4} mb="md">
          <Table.Tbody>
            {access.data?.map((entry) => (
              <Table.Tr key={entry.userId}>
                <Table.Td>
                  <Group gap="xs">
                    <Text size="sm">{entry.username}</Text>
                    {entry.isOwner && (
                      <Badge variant="light" size="sm" tt="none">
                        {t('access.owner')}
                      </Badge>
                    )}
                  </Group>
                </Table.Td>
                <Table.Td>
                  <Text size="sm" c="dimmed">
                    {t(`access.role_${entry.role}`)}
                  </Text>
                </Table.Td>
                <Table.Td ta="end">
                  {!entry.isOwner && (
                    <Button variant="subtle" color="red" size="compact-sm" leftSection={<IconUserX size={16} />} disabled={revoke.isPending} onClick={() => revoke.mutate(entry.userId)}>
                      {t('access.revoke')}
                    </Button>
                  )}
                </Table.Td>
              </Table.Tr>
            ))}
          </Table.Tbody>
        </Table>
      )}
      <StackForm on_submit={submit}>
        <Group gap="sm" align="flex-end" wrap="nowrap">
          <TextField label={t('access.username')} value={username} onChange={setUsername} autoComplete="off" style={{ flex: 1 }} />
          <Select
            label={t('access.role')}
            data={ROLES.map((r) => ({ value: r, label: t(`access.role_${r}`) }))}
            value={role}
            onChange={(chosen) => chosen && setRole(chosen as Role)}
            allowDeselect={false}
            w={150}
          />
        </Group>
        {failure && (
          <Alert color="red" variant="light" role="alert">
            {failure_text(failure)}
          </Alert>
        )}
        <Group justify="flex-end" gap="sm">
          <Button type="submit" loading={grant.isPending} disabled={username.trim() === ''} leftSection={<IconUserPlus size={18} />}>
            {t('access.grant')}
          </Button>
          <Button variant="default" onClick={on_close}>
            {t('common.close')}
          </Button>
        </Group>
      </StackForm>
    </Modal>
  );
}
