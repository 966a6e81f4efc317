import { Alert, Button, Group, Loader, Paper, Stack, Text, Title } from '@mantine/core';
import { IconChevronLeft, IconChevronRight } from '@tabler/icons-react';
import { keepPreviousData, useQuery } from '@tanstack/react-query';
import { useTranslation } from 'react-i18next';
import { search_games } from '../endpoints/game_search';
import { ApiError } from '../platform/api';
import { page_count, search_query } from './search_form';
import { SearchFields } from './search_fields';
import { SearchResults } from './search_results';
import { useSearchState } from './use_search_state';

// Games of every collection the user reads (and, when asked, the reference databases) found by their header.
export function SearchView() {
  const { t } = useTranslation();
  const state = useSearchState();
  const query = state.applied ? search_query(state.applied, state.page) : null;
  const answer = useQuery({
    queryKey: ['game-search', query],
    queryFn: () => search_games(query ?? ''),
    enabled: query !== null,
    staleTime: 30_000,
    retry: false,
    placeholderData: keepPreviousData,
  });
  const pages = answer.data ? page_count(answer.data.total) : 1;
  const failure = (error: Error) =>
    error instanceof ApiError && (error.code === 'reference_needs_text' || error.message === 'reference_needs_text') ? t('searchGames.referenceNeedsText') : error.message;

  return (
    <Paper withBorder p="md" radius="md" component="section" aria-labelledby="search-games-title">
      <Stack gap="md">
        <Title order={2} size="h3" id="search-games-title">
          {t('searchGames.title')}
        </Title>
        <SearchFields form={state.form} on_edit={state.edit} on_search={state.apply} on_clear={state.clear} />
        {answer.error ? (
          <Alert color="red" variant="light" role="alert">
            {failure(answer.error)}
          </Alert>
        ) : answer.isFetching && !answer.data ? (
          <Group gap="sm">
            <Loader size="sm" />
            <Text c="dimmed">{t('common.loading')}</Text>
          </Group>
        ) : (
          answer.data &&
          query !== null && (
            <>
              <Group justify="space-between" gap="sm">
                <Text role="status">
                  {t(answer.data.capped ? 'searchGames.totalCapped' : 'searchGames.total', { count: answer.data.total, cols: answer.data.collections })}
                </Text>
                {pages > 1 && (
                  <Group gap="xs">
                    <Button variant="default" size="xs" leftSection={<IconChevronLeft size={16} />} disabled={state.page <= 1} onClick={() => state.set_page(state.page - 1)}>
                      {t('collection.previous')}
                    </Button>
                    <Text size="sm">{t('collection.pageOf', { page: state.page, pages })}</Text>
                    <Button variant="default" size="xs" rightSection={<IconChevronRight size={16} />} disabled={state.page >= pages} onClick={() => state.set_page(state.page + 1)}>
                      {t('collection.next')}
                    </Button>
                  </Group>
                )}
              </Group>
              {answer.data.games.length > 0 && <SearchResults rows={answer.data.games} />}
            </>
          )
        )}
      </Stack>
    </Paper>
  );
}
