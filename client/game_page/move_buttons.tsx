import { Group } from '@mantine/core';
import { IconArrowsUpDown, IconChevronLeft, IconChevronRight, IconPlayerSkipBack, IconPlayerSkipForward } from '@tabler/icons-react';
import { memo } from 'react';
import { useTranslation } from 'react-i18next';
import { IconButton } from '../ui/icon_button';

interface Props {
  on_start: () => void;
  on_previous: () => void;
  on_next: () => void;
  on_end: () => void;
  on_flip: () => void;
}

// Under the board: through the moves, and the board's side.
export const MoveButtons = memo(function MoveButtons({ on_start, on_previous, on_next, on_end, on_flip }: Props) {
  const { t } = useTranslation();
  return (
    <Group gap={4} justify="center" role="toolbar" aria-label={t('game.moveButtons')} className="move-buttons">
      <IconButton label={t('game.start')} size="lg" on_click={on_start}>
        <IconPlayerSkipBack size={18} />
      </IconButton>
      <IconButton label={t('game.previous')} size="lg" on_click={on_previous}>
        <IconChevronLeft size={18} />
      </IconButton>
      <IconButton label={t('game.next')} size="lg" on_click={on_next}>
        <IconChevronRight size={18} />
      </IconButton>
      <IconButton label={t('game.end')} size="lg" on_click={on_end}>
        <IconPlayerSkipForward size={18} />
      </IconButton>
      <IconButton label={t('board.flip')} size="lg" ms="sm" on_click={on_flip}>
        <IconArrowsUpDown size={18} />
      </IconButton>
    </Group>
  );
});
