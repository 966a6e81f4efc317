import { Alert, Button, Group, Loader, Stack, Text, Title } from '@mantine/core';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { ReferenceExplorer } from '../explorer/reference_explorer';
import { panel_content, side_game_count, type RepertoireMatch, type Sides } from './repertoire_lookup';
import { RepertoireCloudTable } from './repertoire_cloud_table';
import { useRepertoireLookup } from './use_training';

interface Props {
  fen: string;
  on_play: (san: string) => void;
  on_open_game: (gameId: string) => void;
  compact?: boolean;
}

const SIDES = [
  { side: 'white', mark: '♔', label: 'rep.white' },
  { side: 'black', mark: '♚', label: 'rep.black' },
] as const;

const NO_MATCHES: RepertoireMatch[] = [];

// Where the position stands in the user's repertoires: the local repertoires' games tree, or the cloud's games.
export function RepertoirePanel({ fen, on_play, on_open_game, compact = false }: Props) {
  const { t } = useTranslation();
  const [sides, setSides] = useState<Sides>({ white: true, black: true });
  const lookup = useRepertoireLookup(fen, sides.white || sides.black);
  const matches = lookup.data ?? NO_MATCHES;
  const content = panel_content(matches, sides);
  return (
    <Stack gap="sm" className="repertoire-panel">
      <Group justify="space-between" gap="xs">
        <Title order={2} size="h5">
          {t('rep.title')}
        </Title>
        <Group gap={6}>
          {SIDES.map(({ side, mark, label }) => (
            <Button
              key={side}
              size="compact-sm"
              variant={sides[side] ? 'light' : 'default'}
              aria-pressed={sides[side]}
              leftSection={<span aria-hidden>{mark}</span>}
              onClick={() => setSides({ ...sides, [side]: !sides[side] })}
            >
              {t(label)}{' '}
              {sides[side] && (lookup.isFetching ? t('rep.loading') : `(${side_game_count(matches, side)})`)}
            </Button>
          ))}
        </Group>
      </Group>
      {!sides.white && !sides.black ? null : lookup.data === undefined ? (
        lookup.isError ? (
          <Alert color="red" variant="light" role="alert">
            {t('rep.error')}
          </Alert>
        ) : (
          <Loader size="sm" aria-label={t('rep.loading')} />
        )
      ) : content.kind === 'tree' ? (
        <ReferenceExplorer
          key={content.ids.join(',')}
          fen={fen}
          scope={{ kind: 'collections', ids: content.ids, anyLine: true }}
          on_play={on_play}
          on_open_game={on_open_game}
          compact={compact}
          active
        />
      ) : content.kind === 'cloud' ? (
        <RepertoireCloudTable rows={content.rows} on_play={on_play} />
      ) : (
        <Text size="sm" c="dimmed">
          {t('rep.noMatch')}
        </Text>
      )}
    </Stack>
  );
}
