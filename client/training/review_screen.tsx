import { Alert, Button, Group, Paper, Select, SimpleGrid, Stack, Table, Text, TextInput, Title } from '@mantine/core';
import { IconCheck } from '@tabler/icons-react';
import { useMutation } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { useBreadcrumbs } from '../app/frame/breadcrumbs';
import { useScreenTitle } from '../app/use_screen_title';
import { useCollections } from '../collections/use_collections';
import { repertoire_review, type CoverageReport, type ReviewRequest } from '../endpoints/repertoire_tasks';
import { DataTable } from '../ui/data_table';
import { side_marks } from './repertoire_sides';
import { deviation, players, report_result, share } from './review_format';

// One repertoire against one collection: where each game left the repertoire, and who left it.
export default function ReviewScreen() {
  const { t, i18n } = useTranslation();
  const collections = useCollections().data ?? [];
  const [repertoire, setRepertoire] = useState<string | null>(null);
  const [reviewed, setReviewed] = useState<string | null>(null);
  const [name, setName] = useState('');
  // Nothing is cached: every click asks again.
  const report = useMutation({ mutationFn: (request: ReviewRequest) => repertoire_review(request) });
  const title = t('review.title');
  useScreenTitle(title);
  useBreadcrumbs([{ label: t('screens.training'), to: '/training' }, { label: title }]);

  const analyze = () => {
    if (repertoire === null || reviewed === null) return;
    const player = name.trim();
    report.mutate({ repertoireId: repertoire, reviewCollectionId: reviewed, ...(player ? { playerName: player } : {}) });
  };
  const repertoires = collections
    .filter((entry) => entry.isRepertoireWhite || entry.isRepertoireBlack)
    .map((entry) => ({ value: entry.id, label: `${side_marks(entry.isRepertoireWhite, entry.isRepertoireBlack)} ${entry.name}` }));
  const all = collections.map((entry) => ({ value: entry.id, label: entry.name }));

  return (
    <Stack component="main" p="lg" gap="md">
      <div>
        <Title order={1} size="h2">
          {title}
        </Title>
        <Text c="dimmed">{t('review.subtitle')}</Text>
      </div>
      <Group align="flex-end" gap="sm">
        <Select label={t('review.repertoire')} data={repertoires} value={repertoire} onChange={setRepertoire} searchable w={260} />
        <Select label={t('review.games')} data={all} value={reviewed} onChange={setReviewed} searchable w={260} />
        <TextInput label={t('review.playerName')} placeholder={t('review.playerPlaceholder')} value={name} onChange={(event) => setName(event.currentTarget.value)} w={220} />
        <Button onClick={analyze} disabled={repertoire === null || reviewed === null || report.isPending} loading={report.isPending}>
          {t('review.analyze')}
        </Button>
      </Group>
      {report.error && (
        <Alert color="red" variant="light" role="alert">
          {report.error.message}
        </Alert>
      )}
      {report.data && <Report report={report.data} language={i18n.language} />}
    </Stack>
  );
}

function Figure({ label, value, note }: { label: string; value: string; note?: string }) {
  return (
    <Paper withBorder p="sm">
      <Text size="sm" c="dimmed">
        {label}
      </Text>
      <Text size="xl" fw={700}>
        {value}
        {note !== undefined && (
          <Text span size="sm" c="dimmed" ms={6}>
            {note}
          </Text>
        )}
      </Text>
    </Paper>
  );
}

function Report({ report, language }: { report: CoverageReport; language: string }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { summary } = report;
  const number = (value: number) => value.toLocaleString(language);
  return (
    <Stack gap="md" data-testid="review-report">
      <SimpleGrid cols={{ base: 2, sm: 4 }}>
        <Figure label={t('review.analyzed')} value={number(report.analyzed)} />
        <Figure label={t('review.followed')} value={number(summary.followedFully)} note={`${share(summary.followedFully, summary.totalGames)} %`} />
        <Figure label={t('review.deviated')} value={number(summary.userDeviated)} note={`${share(summary.userDeviated, summary.totalGames)} %`} />
        <Figure
          label={t('review.avgPlies')}
          value={summary.avgFollowedPlies.toLocaleString(language, { minimumFractionDigits: 1, maximumFractionDigits: 1 })}
        />
      </SimpleGrid>
      {report.topDeviations.length > 0 && (
        <Stack gap={4}>
          <Title order={2} size="h4">
            {t('review.topDeviations')}
          </Title>
          {report.topDeviations.map((entry, index) => (
            <Text key={index} size="sm">
              ×{number(entry.count)}{' '}
              <Text span fw={700} c={entry.whoLeft === 'user' ? 'red' : 'yellow.8'}>
                {entry.played}
              </Text>{' '}
              {t(entry.whoLeft === 'user' ? 'review.insteadOf' : 'review.opponentPlayed')} {entry.expected.join(', ')}
            </Text>
          ))}
        </Stack>
      )}
      <Title order={2} size="h4">
        {t('review.gamesTable')}
      </Title>
      <DataTable aria-label={t('review.gamesTable')}>
        <Table.Thead>
          <Table.Tr>
            <Table.Th>{t('review.colGame')}</Table.Th>
            <Table.Th>{t('gameHeader.result')}</Table.Th>
            <Table.Th data-numeric>{t('review.colPlies')}</Table.Th>
            <Table.Th>{t('review.colDeviation')}</Table.Th>
          </Table.Tr>
        </Table.Thead>
        <Table.Tbody>
          {report.games.map((game) => {
            const left = deviation(game);
            return (
              <Table.Tr key={game.gameId} data-clickable onClick={() => navigate(`/games/${encodeURIComponent(game.gameId)}`)}>
                <Table.Td>{players(game)}</Table.Td>
                <Table.Td>{report_result(game.result)}</Table.Td>
                <Table.Td data-numeric>
                  {game.followedPlies}
                  {left.who === 'none' && <IconCheck size={14} aria-label={t('review.followed')} style={{ marginInlineStart: 4 }} />}
                </Table.Td>
                <Table.Td>
                  {left.who === 'user'
                    ? `${t('review.youPlayed')} ${left.played} → ${left.expected}`
                    : left.who === 'opponent'
                      ? t('review.opponentLeft', { ply: left.ply })
                      : '—'}
                </Table.Td>
              </Table.Tr>
            );
          })}
        </Table.Tbody>
      </DataTable>
    </Stack>
  );
}
