import { Anchor, Badge, Button, Container, Group, Loader, SimpleGrid, Stack, Text, Title, Tooltip } from '@mantine/core';
import { useQuery } from '@tanstack/react-query';
import { useTranslation } from 'react-i18next';
import { Link, useParams } from 'react-router';
import { useBreadcrumbs } from '../app/frame/breadcrumbs';
import { useScreenTitle } from '../app/use_screen_title';
import { usePreferences } from '../preferences/preferences_context';
import { useSession } from '../session/session_context';
import { is_followed, toggle_followed } from './follow';
import { PlayerAliases } from './player_aliases';
import { PlayerGames } from './player_games';
import { PlayerMerge } from './player_merge';
import { PlayerRating } from './player_rating';
import { PlayerReportView } from './player_report_view';
import { fide_profile_url, players_calls } from './players_calls';
import { result_shares, score_pct } from './score';
import { Tile } from './tile';
import { WdlBar } from './wdl_bar';
import './players.css';

// One player's record: identity, ratings, report, aliases and games.
export default function PlayerScreen() {
  const { t } = useTranslation();
  const { id = '' } = useParams();
  const { user } = useSession();
  const admin = user?.isSystemAdmin === true;
  const [preferences, change] = usePreferences();
  const record = useQuery({ queryKey: ['player', id], queryFn: () => players_calls.player(id), retry: false });
  const report = useQuery({ queryKey: ['player-report', id], queryFn: () => players_calls.report(id), staleTime: 60_000, enabled: record.isSuccess });
  const data = record.data;
  const players_title = t('screens.players');
  useScreenTitle(data?.name ?? t('screens.player'));
  useBreadcrumbs([{ label: players_title, to: '/players' }, { label: data?.name ?? '' }]);

  if (record.isPending)
    return (
      <Container py="lg">
        <Loader />
      </Container>
    );
  if (!data)
    return (
      <Container py="lg" component="main">
        <Title order={1}>{t('player.notFound')}</Title>
        <Text c="dimmed">{t('player.notFoundHint')}</Text>
        <Anchor component={Link} to="/players">
          {t('player.backToPlayers')}
        </Anchor>
      </Container>
    );

  const stats = data.stats;
  const score = score_pct(stats);
  const shares = result_shares(stats);
  const followed = is_followed(preferences.followedPlayers, data.fideId);
  const follow = (
    <Button
      variant={followed ? 'filled' : 'default'}
      disabled={data.fideId === null}
      onClick={() => change({ followedPlayers: toggle_followed(preferences.followedPlayers, { fideId: data.fideId!, name: data.name }) })}
    >
      {followed ? `★ ${t('player.following')}` : `☆ ${t('player.follow')}`}
    </Button>
  );

  return (
    <Container size="xl" py="lg" component="main">
      <Stack gap="md">
        <Group justify="space-between" align="flex-start">
          <Stack gap={4}>
            <Group gap="xs">
              {data.title && <Badge>{data.title}</Badge>}
              {data.womenTitle && <Badge color="pink">{data.womenTitle}</Badge>}
              <Title order={1}>{data.name}</Title>
              {data.federation && <Text c="dimmed">{data.federation}</Text>}
            </Group>
            <Group gap="md">
              {data.birthYear && <Text size="sm">{`${t('player.born')}: ${data.birthYear} (${t('player.age', { count: new Date().getFullYear() - data.birthYear })})`}</Text>}
              {data.fideId && (
                <Anchor size="sm" href={fide_profile_url(data.fideId)} target="_blank" rel="noreferrer">
                  {`FIDE ${data.fideId}`}
                </Anchor>
              )}
              {data.standardElo && <Text size="sm">{`${t('player.kind_classical')} ${data.standardElo}`}</Text>}
              {data.rapidElo && <Text size="sm">{`${t('player.kind_rapid')} ${data.rapidElo}`}</Text>}
              {data.blitzElo && <Text size="sm">{`${t('player.kind_blitz')} ${data.blitzElo}`}</Text>}
            </Group>
          </Stack>
          {data.fideId === null ? <Tooltip label={t('player.followNeedsFide')}><span>{follow}</span></Tooltip> : follow}
        </Group>
        <SimpleGrid cols={{ base: 2, sm: 4 }}>
          <Tile label={t('player.games')} value={String(stats.total)} />
          <Tile label={t('player.asWhite')} value={String(stats.asWhite)} />
          <Tile label={t('player.asBlack')} value={String(stats.asBlack)} />
          <Tile label={t('player.score')} value={score === null ? '—' : `${score.toFixed(1)}%`} />
        </SimpleGrid>
        <WdlBar results={stats} label={`${stats.wins} / ${stats.draws} / ${stats.losses}`} />
        <Group gap="md">
          <Text size="sm">{`${shares[0]}% ${t('player.wins', { count: stats.wins })}`}</Text>
          <Text size="sm">{`${shares[1]}% ${t('player.draws', { count: stats.draws })}`}</Text>
          <Text size="sm">{`${shares[2]}% ${t('player.losses', { count: stats.losses })}`}</Text>
        </Group>
        <PlayerRating record={data} />
        {report.data && report.data.total > 0 && <PlayerReportView report={report.data} name={data.name} />}
        <PlayerAliases record={data} admin={admin} />
        {admin && <PlayerMerge record={data} />}
        <PlayerGames record={data} />
      </Stack>
    </Container>
  );
}
