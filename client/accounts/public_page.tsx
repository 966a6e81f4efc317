import { Center, Paper, Stack, Text, Title } from '@mantine/core';
import type { ReactNode } from 'react';
import { useScreenTitle } from '../app/use_screen_title';
import { LanguageSelect } from './language_select';

// The frame of the screens people see before signing in.
export function PublicPage({ title, children }: { title: string; children: ReactNode }) {
  useScreenTitle(title);
  return (
    <Center component="main" mih="100vh" p="lg">
      <Stack align="center" gap="md" w="100%" maw={400}>
        <Paper component="section" withBorder shadow="sm" radius="md" p="xl" w="100%">
          <Text fw={700} c="var(--mantine-primary-color-filled)" mb={4}>
            Quillmate
          </Text>
          <Title order={1} size="h2" mb="md">
            {title}
          </Title>
          <Stack gap="sm">{children}</Stack>
        </Paper>
        <footer>
          <LanguageSelect />
        </footer>
      </Stack>
    </Center>
  );
}
