import { Avatar, Badge, Button, Group, Stack, Text } from '@mantine/core';
import { IconLogout } from '@tabler/icons-react';
import { useTranslation } from 'react-i18next';
import { useSession } from '../session/session_context';

// Who is signed in, and the way out.
export function AccountPanel() {
  const { t } = useTranslation();
  const { user, store } = useSession();
  if (!user) return null;
  const name = user.displayName || user.username;
  return (
    <Stack gap="lg" align="start">
      <Group gap="md" wrap="nowrap">
        <Avatar size={56} radius="xl" color="accent" name={name} />
        <Stack gap={2}>
          <Text fw={600} size="lg">
            {name}
          </Text>
          <Text c="dimmed" dir="ltr">
            @{user.username}
          </Text>
          {user.email && (
            <Group gap="xs">
              <Text dir="ltr">{user.email}</Text>
              <Badge size="sm" variant="light" color={user.emailVerified ? 'teal' : 'gray'}>
                {t(user.emailVerified ? 'settings.account.verified' : 'settings.account.unverified')}
              </Badge>
            </Group>
          )}
          {user.isSystemAdmin && (
            <Badge size="sm" variant="outline">
              {t('settings.account.admin')}
            </Badge>
          )}
        </Stack>
      </Group>
      <Button variant="default" leftSection={<IconLogout size={16} />} onClick={() => store.logout()}>
        {t('nav.signOut')}
      </Button>
    </Stack>
  );
}
