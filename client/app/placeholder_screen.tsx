import { Container, Text, ThemeIcon, Title } from '@mantine/core';
import { IconHourglassEmpty } from '@tabler/icons-react';
import { useTranslation } from 'react-i18next';
import { useBreadcrumbs } from './frame/breadcrumbs';
import { useScreenTitle } from './use_screen_title';

// A screen whose work has not been built yet says so plainly.
export function PlaceholderScreen({ name }: { name: string }) {
  const { t } = useTranslation();
  const title = t(name);
  useScreenTitle(title);
  useBreadcrumbs([{ label: title }]);
  return (
    <Container size="sm" py={64} component="main" className="screen placeholder" ta="center">
      <ThemeIcon size={56} radius="xl" variant="light" mb="md">
        <IconHourglassEmpty size={30} />
      </ThemeIcon>
      <Title order={1} mb="xs">
        {title}
      </Title>
      <Text c="dimmed">{t('placeholder.notYet')}</Text>
    </Container>
  );
}
