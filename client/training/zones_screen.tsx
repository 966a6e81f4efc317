import { Alert, Loader, Stack, Tabs, Title } from '@mantine/core';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Navigate, useNavigate, useParams } from 'react-router';
import { useBreadcrumbs } from '../app/frame/breadcrumbs';
import { useScreenTitle } from '../app/use_screen_title';
import { useCollections, useFailureText } from '../collections/use_collections';
import { useZoneChange } from './use_zone_changes';
import { ZoneArea } from './zone_area';
import { ZoneCard } from './zone_card';
import { in_zone, is_zone_kind, stored_zone_kind, ZONE_KEY, ZONE_KINDS, ZONES, zone_areas, type ZoneKind } from './zones';
import './zones.css';

export default function ZonesScreen() {
  const { kind } = useParams();
  if (!is_zone_kind(kind)) return <Navigate to={`/training/zones/${stored_zone_kind(window.localStorage.getItem(ZONE_KEY))}`} replace />;
  return <Zone kind={kind} />;
}

function Zone({ kind }: { kind: ZoneKind }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const failure_text = useFailureText();
  const list = useCollections();
  const change = useZoneChange();
  const [dragged, setDragged] = useState<string | null>(null);
  const title = t(ZONES[kind].title);
  useScreenTitle(title);
  useBreadcrumbs([{ label: t('screens.training'), to: '/training' }, { label: title }]);
  useEffect(() => window.localStorage.setItem(ZONE_KEY, kind), [kind]);

  const all = list.data ?? [];
  const here = all.filter((collection) => in_zone(kind, collection));
  const { active, library } = zone_areas(here);
  const dragged_active = dragged === null ? null : active.some((c) => c.id === dragged);
  const card = (collection: (typeof here)[number]) => (
    <ZoneCard
      key={collection.id}
      collection={collection}
      kind={kind}
      on_drag={setDragged}
      on_active={(value) => change.mutate({ id: collection.id, field: 'isActive', value })}
      on_training={(value) => change.mutate({ id: collection.id, field: 'isTrainingEnabled', value })}
    />
  );
  const move = (value: boolean) => (id: string) => {
    setDragged(null);
    change.mutate({ id, field: 'isActive', value });
  };

  return (
    <Stack component="main" p="lg" gap="md">
      <Title order={1} size="h2">
        {title}
      </Title>
      <Tabs value={kind} onChange={(next) => next && void navigate(`/training/zones/${next}`)}>
        <Tabs.List>
          {ZONE_KINDS.map((choice) => (
            <Tabs.Tab key={choice} value={choice}>
              {t(ZONES[choice].title)} ({all.filter((collection) => in_zone(choice, collection)).length})
            </Tabs.Tab>
          ))}
        </Tabs.List>
      </Tabs>
      {list.error ? (
        <Alert color="red" variant="light" role="alert">
          {failure_text(list.error)}
        </Alert>
      ) : list.data === undefined ? (
        <Loader size="sm" aria-label={t('common.loading')} />
      ) : here.length === 0 ? (
        <Alert variant="light">{t(ZONES[kind].empty)}</Alert>
      ) : (
        <>
          <ZoneArea title={t('repZone.activeZone')} hint={t('repZone.activeZoneHint')} empty={t('repZone.activeEmpty')} accepts={dragged_active === false} on_drop={move(true)}>
            {active.map(card)}
          </ZoneArea>
          <ZoneArea title={t('repZone.library')} hint={t('repZone.libraryHint')} empty={t('repZone.libraryEmpty')} accepts={dragged_active === true} on_drop={move(false)}>
            {library.map(card)}
          </ZoneArea>
        </>
      )}
    </Stack>
  );
}
