import { Button, Chip, Group, Paper, Select, Stack, Text, TextInput, Title } from '@mantine/core';
import { IconBulb, IconSearch } from '@tabler/icons-react';
import { useMemo, useState, type CSSProperties } from 'react';
import { useTranslation } from 'react-i18next';
import type { BoardLook } from '../../board/board_look';
import { useBoardLook } from '../../board/use_board_look';
import { BoardDiagram } from './board_diagram';
import { CATEGORIES, FULL_GAME, type PracticePosition } from './practice_catalogue';
import { goal_stands_out, list_themes, theme_text, type ListedTheme, type ThemeTexts } from './practice_list';
import { ENGINE_LEVELS, type PracticeView } from './practice_settings';

// Five dots, the first `level` lit: one element, drawn by its style, as there is one on every card.
export function LevelDots({ level }: { level: number }) {
  const { t } = useTranslation();
  const label = t('practice.levelOf', { level });
  return <span className="practice-dots" role="img" aria-label={label} title={label} style={{ '--level': level } as CSSProperties} />;
}

export interface CatalogueProps {
  positions: PracticePosition[];
  texts: ThemeTexts;
  view: PracticeView;
  level: number;
  on_view: (view: PracticeView) => void;
  on_level: (level: number) => void;
  on_choose: (position: PracticePosition) => void;
}

// The catalogue: strength, filters, search, and each theme's positions as still diagrams.
export function CataloguePanel({ positions, texts, view, level, on_view, on_level, on_choose }: CatalogueProps) {
  const { t } = useTranslation();
  const look = useBoardLook();
  const [search, setSearch] = useState('');
  const themes = useMemo(() => list_themes(positions, texts, view, search), [positions, texts, view, search]);
  const elo = ENGINE_LEVELS[level - 1]?.elo;
  return (
    <Stack gap="md">
      <Group gap="xs" align="center">
        <Text size="sm" fw={500} component="label" htmlFor="practice-strength">
          {t('practice.strength')}
        </Text>
        <Select
          id="practice-strength"
          data={ENGINE_LEVELS.map((l) => ({ value: String(l.n), label: String(l.n) }))}
          value={String(level)}
          onChange={(value) => value && on_level(Number(value))}
          allowDeselect={false}
          w={80}
        />
        <Text size="sm" c="dimmed">
          {t('practice.elo', { elo })} · {t('practice.strengthNote')}
        </Text>
      </Group>
      <Chip.Group value={view.cat} onChange={(cat) => on_view({ ...view, cat: cat as PracticeView['cat'] })}>
        <Group gap="xs" aria-label={t('practice.types')} role="group">
          <Chip value="all">{t('practice.cat_all')}</Chip>
          {CATEGORIES.map((cat) => (
            <Chip key={cat} value={cat}>
              {t(`practice.cat_${cat}`)}
            </Chip>
          ))}
        </Group>
      </Chip.Group>
      <Chip.Group value={String(view.level)} onChange={(value) => on_view({ ...view, level: Number(value) })}>
        <Group gap="xs" aria-label={t('practice.levels')} role="group">
          <Chip value="0">{t('practice.level_all')}</Chip>
          {[1, 2, 3, 4, 5].map((n) => (
            <Chip key={n} value={String(n)}>
              {t(`practice.level_${n}`)}
            </Chip>
          ))}
        </Group>
      </Chip.Group>
      <TextInput leftSection={<IconSearch size={16} />} placeholder={t('practice.search')} aria-label={t('practice.search')} value={search} onChange={(event) => setSearch(event.currentTarget.value)} maw={360} />
      {themes.length === 0 ? (
        <Text c="dimmed">{t('practice.noMatch')}</Text>
      ) : (
        themes.map((theme) => <ThemeBlock key={theme.theme} theme={theme} texts={texts} look={look} on_choose={on_choose} />)
      )}
    </Stack>
  );
}

function ThemeBlock({ theme, texts, look, on_choose }: { theme: ListedTheme; texts: ThemeTexts; look: BoardLook; on_choose: (position: PracticePosition) => void }) {
  const { t } = useTranslation();
  const [hint, setHint] = useState(false);
  const text = theme_text(texts, theme.theme);
  return (
    <Paper component="section" withBorder p="md" radius="md" aria-label={text.title} data-theme={theme.theme} className="practice-theme">
      <Group justify="space-between" align="flex-start">
        <div>
          <Title order={2} size="h4">
            {text.title}
          </Title>
          <Text size="sm" c="dimmed">
            {t(`practice.cat_${theme.category}`)} · {t('practice.positions', { count: theme.total })}
          </Text>
        </div>
        {text.hint && (
          <Button variant={hint ? 'light' : 'subtle'} size="compact-sm" leftSection={<IconBulb size={16} />} onClick={() => setHint(!hint)} aria-pressed={hint}>
            {t('practice.hint')}
          </Button>
        )}
      </Group>
      {hint && (
        <Text size="sm" mt="xs">
          {text.hint}
        </Text>
      )}
      <div className="practice-cards">
        {theme.shown.map((position) => (
          <PositionCard key={position.id} position={position} marked={goal_stands_out(theme, position.goal)} look={look} on_choose={on_choose} />
        ))}
      </div>
    </Paper>
  );
}

// Plain elements: a page holds hundreds of these.
function PositionCard({ position, marked, look, on_choose }: { position: PracticePosition; marked: boolean; look: BoardLook; on_choose: (position: PracticePosition) => void }) {
  const { t } = useTranslation();
  const full = position.theme === FULL_GAME;
  return (
    <button type="button" className="practice-card" onClick={() => on_choose(position)} data-position={position.id}>
      <BoardDiagram fen={position.fen} orientation={position.side === 'b' ? 'black' : 'white'} look={look} />
      {full ? (
        <span>{t('practice.fullGameCard')}</span>
      ) : (
        <>
          <span className="practice-card-line">
            <strong>#{position.n}</strong>
            <LevelDots level={position.level} />
          </span>
          <span>
            {t(position.side === 'w' ? 'practice.youPlayWhite' : 'practice.youPlayBlack')} · <span data-marked={marked || undefined}>{t(`practice.goal_${position.goal}`)}</span>
          </span>
        </>
      )}
    </button>
  );
}
