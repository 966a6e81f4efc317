import { Group, Pagination, Text } from '@mantine/core';
import { useTranslation } from 'react-i18next';

interface Props {
  page: number;
  pages: number;
  // How many games the list has, already put in words.
  count: string;
  on_page: (page: number) => void;
}

export function GamePager({ page, pages, count, on_page }: Props) {
  const { t } = useTranslation();
  const last = Math.max(1, pages);
  return (
    <Group component="nav" aria-label={t('collection.pages')} justify="space-between" gap="sm" className="game-pager">
      <Pagination
        size="sm"
        total={last}
        value={Math.min(page, last)}
        onChange={on_page}
        getItemProps={(item) => ({ 'aria-label': t('collection.pageOf', { page: item, pages: last }), 'aria-current': item === page ? 'page' : undefined })}
        getControlProps={(control) => (control === 'previous' ? { 'aria-label': t('collection.previous') } : control === 'next' ? { 'aria-label': t('collection.next') } : {})}
      />
      <Text size="sm" c="dimmed">
        {count}
      </Text>
    </Group>
  );
}
