import { Badge, Button, Card, Group, List, Progress, Stack, Text, Title, Tooltip } from '@mantine/core';
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import { environment } from '../platform/environment';
import { main_gap, numbered_line, type CoverageRow } from './coverage_rows';
import { repertoire_changes } from './eco_changes';
import { eco_family, group_by_eco_family } from './eco_families';
import { LineText } from './line_text';
import type { EcoCount, FormGame, PrepCoverage, StyleRecord } from './prep_calls';
import { score_text } from './score';
import { StatusChip } from './status_chip';

export function SummaryCard({ title, sub, children }: { title: string; sub?: string; children: ReactNode }) {
  return (
    <Card withBorder className="prep-card">
      <Title order={3} size="h5">
        {title}
      </Title>
      {sub && (
        <Text size="xs" c="dimmed">
          {sub}
        </Text>
      )}
      <Stack gap="xs" mt="xs">
        {children}
      </Stack>
    </Card>
  );
}

export function LikelyCard({ coverage, on_line }: { coverage: PrepCoverage | undefined; on_line: (line: string[]) => void }) {
  const { t } = useTranslation();
  const likely = coverage?.likely;
  return (
    <SummaryCard title={t('prepSummary.likelyTitle')}>
      {!likely ? (
        <Text size="sm" c="dimmed">
          {t('prepSummary.noLikely')}
        </Text>
      ) : (
        <>
          <Text className="prep-likely-line" data-testid="prep-likely-line">
            {numbered_line(likely.line).join(' ')}
          </Text>
          <Group gap="xs">
            <Text size="sm">{t('prepSummary.likelyProb', { pct: Math.round(likely.prob * 100), count: likely.games })}</Text>
            <StatusChip status={likely.status} />
          </Group>
          <Button size="xs" variant="light" style={{ alignSelf: 'flex-start' }} onClick={() => on_line(likely.line)}>
            {t('prepSummary.showOnBoard')}
          </Button>
        </>
      )}
    </SummaryCard>
  );
}

export function GapCard({ side, coverage, on_line }: { side: 'white' | 'black'; coverage: PrepCoverage | undefined; on_line: (line: string[]) => void }) {
  const { t } = useTranslation();
  const gap: CoverageRow | null = coverage ? main_gap(coverage.rows) : null;
  let body: ReactNode;
  if (coverage && !coverage.hasRepertoire) body = <Text size="sm" c="dimmed">{t(side === 'white' ? 'prepSummary.noRepWhite' : 'prepSummary.noRepBlack')}</Text>;
  else if (!gap) body = <Text size="sm" c="dimmed">{t('prepSummary.noGaps')}</Text>;
  else {
    const detail = [t('prepSummary.gapDetail', { count: gap.games })];
    if (gap.score !== null) detail.push(t('prepSummary.scores', { pct: Math.round(gap.score) }));
    if (gap.lastYear !== null) detail.push(String(gap.lastYear));
    body = (
      <>
        <LineText line={gap.line} />
        <Text size="sm" c="dimmed">
          {detail.join(' · ')}
        </Text>
        <Group gap="xs">
          <Button size="xs" variant="light" onClick={() => on_line(gap.line)}>
            {t('prepSummary.prepareLine')}
          </Button>
          {!environment.in_desktop_shell && gap.repGameId !== null && (
            <Button size="xs" variant="default" component={Link} to={`/games/${gap.repGameId}?fen=${encodeURIComponent(gap.fenBefore ?? '')}`}>
              {t('prepSummary.openRepertoire')}
            </Button>
          )}
        </Group>
      </>
    );
  }
  return <SummaryCard title={t('prepSummary.gapTitle')}>{body}</SummaryCard>;
}

const RESULT_LETTER: Record<string, string> = { '1': 'prepSummary.w', '0.5': 'prepSummary.d', '0': 'prepSummary.l' };
const RESULT_COLOUR: Record<string, string> = { '1': 'green', '0.5': 'gray', '0': 'red' };

export function FormCard({ form }: { form: FormGame[] | undefined }) {
  const { t } = useTranslation();
  if (!form || form.length === 0)
    return (
      <SummaryCard title={t('prepSummary.formTitle')}>
        <Text size="sm" c="dimmed">
          {t('prepSummary.fewGames')}
        </Text>
      </SummaryCard>
    );
  const pct = Math.round((form.reduce((sum, game) => sum + game.s, 0) / form.length) * 100);
  return (
    <SummaryCard title={t('prepSummary.formTitle')} sub={t('prepSummary.formHint')}>
      <Text size="sm" data-testid="prep-form-score">
        {t('prepSummary.formScore', { pct, count: form.length })}
      </Text>
      <Group gap={4}>
        {form.map((game) => (
          <Tooltip key={String(game.id)} label={`${game.date ?? '?'} · ${game.opp}${game.oppElo ? ` (${game.oppElo})` : ''}`}>
            <Badge size="sm" variant="filled" color={RESULT_COLOUR[String(game.s)]}>
              {t(RESULT_LETTER[String(game.s)] ?? 'prepSummary.d')}
            </Badge>
          </Tooltip>
        ))}
      </Group>
    </SummaryCard>
  );
}

const clamp = (pct: number) => Math.max(3, Math.min(100, pct));

export function StyleCard({ style, title }: { style: StyleRecord | null | undefined; title: string }) {
  const { t } = useTranslation();
  const has_data = style && (style.decisive != null || style.breadthWhite || style.breadthBlack || style.vsStronger || style.vsWeaker);
  if (!has_data)
    return (
      <SummaryCard title={title}>
        <Text size="sm" c="dimmed">
          {t('prepSummary.fewGames')}
        </Text>
      </SummaryCard>
    );
  const rows: [string, number, string][] = [];
  if (style.decisive != null) rows.push([t('style.decisive'), style.decisive, `${Math.round(style.decisive)}%`]);
  if (style.breadthWhite) rows.push([t('style.breadthWhite'), style.breadthWhite.codes * 8, String(style.breadthWhite.codes)]);
  if (style.breadthBlack) rows.push([t('style.breadthBlack'), style.breadthBlack.codes * 8, String(style.breadthBlack.codes)]);
  if (style.vsStronger) rows.push([t('style.vsStronger'), style.vsStronger.score, `${Math.round(style.vsStronger.score)}%`]);
  if (style.vsWeaker) rows.push([t('style.vsWeaker'), style.vsWeaker.score, `${Math.round(style.vsWeaker.score)}%`]);
  if (style.length) {
    rows.push([t('style.avgMoves'), style.length.avg, String(Math.round(style.length.avg))]);
    rows.push([t('style.shortDraws'), style.length.shortDraws, `${Math.round(style.length.shortDraws)}%`]);
    rows.push([t('style.longGames'), style.length.long, `${Math.round(style.length.long)}%`]);
  }
  return (
    <SummaryCard title={title} sub={t('style.onGames', { count: style.games })}>
      {(style.notes?.length ?? 0) > 0 && (
        <List size="sm">
          {style.notes!.map((note) => (
            <List.Item key={note}>{t(`style.note.${note}`)}</List.Item>
          ))}
        </List>
      )}
      {rows.map(([label, bar, value]) => (
        <Group key={label} gap="xs" wrap="nowrap">
          <Text size="sm" w={180}>
            {label}
          </Text>
          <Progress flex={1} size="sm" value={clamp(bar)} />
          <Text size="sm" w={48} ta="end">
            {value}
          </Text>
        </Group>
      ))}
      <Text size="xs" c="dimmed">
        {t('style.footnote')}
      </Text>
    </SummaryCard>
  );
}

export function OpeningsCard({ openings }: { openings: EcoCount[] | undefined }) {
  const { t } = useTranslation();
  const top = group_by_eco_family(openings ?? []).slice(0, 6);
  const sum = top.reduce((total, row) => total + row.games, 0);
  return (
    <SummaryCard title={t('prepSummary.openingsTitle')}>
      {top.length === 0 ? (
        <Text size="sm" c="dimmed">
          {t('prepSummary.fewGames')}
        </Text>
      ) : (
        top.map((row) => (
          <Group key={row.key} gap="xs" wrap="nowrap">
            <Text size="sm" w={200} truncate title={`${row.name} (${row.range})`}>
              {`${row.name} `}
              <Text span size="xs" c="dimmed">
                {row.range}
              </Text>
            </Text>
            <Progress flex={1} size="sm" value={(row.games / sum) * 100} />
            <Text size="sm" w={40} ta="end">
              {row.games}
            </Text>
            <Text size="sm" w={48} ta="end">
              {score_text(row)}
            </Text>
          </Group>
        ))
      )}
    </SummaryCard>
  );
}

export function ChangesCard({ trend }: { trend: { since: number; recent: Record<string, number>; before: Record<string, number> } | null }) {
  const { t } = useTranslation();
  const changes = trend ? repertoire_changes(trend.recent, trend.before, (eco) => eco_family(eco).name) : { dropped: [], added: [] };
  const none = changes.dropped.length === 0 && changes.added.length === 0;
  return (
    <SummaryCard title={t('prepSummary.changesTitle')} sub={trend ? t('prepSummary.changesSub', { year: trend.since }) : undefined}>
      {none ? (
        <Text size="sm" c="dimmed">
          {t('prepSummary.noChanges')}
        </Text>
      ) : (
        <>
          {changes.dropped.length > 0 && (
            <Text size="sm">
              {t('prepSummary.dropped')}: {changes.dropped.map((change) => `${change.family} (${change.games})`).join(', ')}
            </Text>
          )}
          {changes.added.length > 0 && (
            <Text size="sm">
              {t('prepSummary.added')}: {changes.added.map((change) => `${change.family} (${change.games})`).join(', ')}
            </Text>
          )}
        </>
      )}
    </SummaryCard>
  );
}
