import { Alert, Box, Card, Chip, Group, Progress, Stack, Table, Text, Title, Tooltip } from '@mantine/core';
import { useTranslation } from 'react-i18next';
import type { PrepFirstMoves } from '../preferences/preferences';
import { row_depth, shown_rows } from './coverage_rows';
import { toggle_move } from './first_moves';
import { LineText } from './line_text';
import type { PrepCoverage } from './prep_calls';
import { StatusChip } from './status_chip';

interface Props {
  side: 'white' | 'black';
  coverage: PrepCoverage | undefined;
  loading: boolean;
  dimmed: boolean;
  failed: boolean;
  moves: PrepFirstMoves;
  on_moves: (moves: PrepFirstMoves) => void;
  on_line: (line: string[]) => void;
}

const years = (first: number | null, last: number | null) => (first === null ? '' : first === last || last === null ? String(first) : `${first}–${last}`);

// How far the user's repertoire for one side meets the opponent's games, line by line.
export function CoverageCard({ side, coverage, loading, dimmed, failed, moves, on_moves, on_line }: Props) {
  const { t } = useTranslation();
  const rows = coverage ? shown_rows(coverage.rows) : [];
  const gaps = coverage ? coverage.rows.filter((row) => row.status === 'gap').length : 0;
  return (
    <Card withBorder className="prep-card prep-coverage" style={{ opacity: dimmed ? 0.55 : 1 }}>
      <Title order={3} size="h5">
        {t(side === 'white' ? 'prepSummary.coverTitleWhite' : 'prepSummary.coverTitleBlack')}
      </Title>
      {failed ? (
        <Text c="red" size="sm" role="alert">
          {t('prepSummary.error')}
        </Text>
      ) : !coverage ? (
        <Text size="sm" c="dimmed">
          {loading ? t('common.loading') : ''}
        </Text>
      ) : (
        <Stack gap="xs">
          <Text size="xs" c="dimmed">
            {t('prepSummary.coverSub', { count: coverage.repertoires })}
          </Text>
          {coverage.hasRepertoire && coverage.coverage !== null && (
            <>
              <Progress value={coverage.coverage} aria-label={t('prepSummary.coverLine', { pct: Math.round(coverage.coverage), gaps, games: coverage.base })} />
              <Text size="sm">{t('prepSummary.coverLine', { pct: Math.round(coverage.coverage), gaps, games: coverage.base })}</Text>
            </>
          )}
          {side === 'white' && (coverage.neverFaced?.length ?? 0) > 0 && coverage.base === 0 && <Text size="sm">{t('prepSummary.neverFaced')}</Text>}
          {side === 'white' && (coverage.firstMoves?.length ?? 0) > 1 && (
            <Group gap={6}>
              <Text size="sm">{t('prepSummary.iPlayChips')}</Text>
              {coverage.firstMoves!.map((option) => (
                <Tooltip key={option.san} label={t('prepSummary.firstMoveHint', { count: option.n })}>
                  <Chip
                    size="xs"
                    checked={option.on}
                    onChange={() => {
                      const next = toggle_move(coverage.firstMoves!, option.san);
                      if (next) on_moves({ ...moves, white: next });
                    }}
                  >
                    {`1.${option.san}`}
                  </Chip>
                </Tooltip>
              ))}
            </Group>
          )}
          {coverage.myColor === 'black' &&
            (coverage.replies ?? [])
              .filter((reply) => reply.options.length > 1)
              .map((reply) => (
                <Group gap={6} key={reply.move}>
                  <Text size="sm">{`${t('prepSummary.iReply')} 1.${reply.move}`}</Text>
                  {reply.options.map((option) => (
                    <Chip
                      key={option.san}
                      size="xs"
                      checked={option.on}
                      onChange={() => {
                        const next = toggle_move(reply.options, option.san);
                        if (next) on_moves({ ...moves, black: { ...moves.black, [reply.move]: next } });
                      }}
                    >
                      {`1…${option.san}`}
                    </Chip>
                  ))}
                </Group>
              ))}
          {coverage.truncated && <Text size="xs" c="dimmed">{t('prepSummary.truncated')}</Text>}
          {coverage.partial && (
            <Alert color="yellow" variant="light" py={4}>
              {t('prepSummary.partial')}
            </Alert>
          )}
          {coverage.total === 0 ? (
            <Text size="sm" c="dimmed">
              {t('prepSummary.noGamesColor')}
            </Text>
          ) : rows.length === 0 ? (
            <Text size="sm" c="dimmed">
              {t('prepSummary.noRows')}
            </Text>
          ) : (
            <Table verticalSpacing={2} fz="sm" highlightOnHover aria-label={t('prepSummary.coverRows')}>
              <Table.Tbody>
                {rows.map((row) => (
                  <Table.Tr key={row.line.join(' ')} data-status={row.status} className={row.status === 'gap' ? 'prep-gap-row' : undefined} style={{ cursor: 'pointer' }} onClick={() => on_line(row.line)}>
                    <Table.Td style={{ paddingInlineStart: `calc(${row_depth(row.line)} * var(--mantine-spacing-sm))` }}>
                      <LineText line={row.line} />
                    </Table.Td>
                    <Table.Td>
                      <StatusChip status={row.status} />
                    </Table.Td>
                    <Table.Td w={80}>
                      <Box>
                        <Progress size="sm" value={row.share * 100} />
                      </Box>
                    </Table.Td>
                    <Table.Td data-numeric>{row.games}</Table.Td>
                    <Table.Td data-numeric>{row.score === null ? '' : `${Math.round(row.score)}%`}</Table.Td>
                    <Table.Td>{years(row.firstYear, row.lastYear)}</Table.Td>
                  </Table.Tr>
                ))}
              </Table.Tbody>
            </Table>
          )}
        </Stack>
      )}
    </Card>
  );
}
