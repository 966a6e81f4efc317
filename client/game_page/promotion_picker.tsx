import { Button, Group, Paper } from '@mantine/core';
import { IconChessBishopFilled, IconChessKnightFilled, IconChessQueenFilled, IconChessRookFilled } from '@tabler/icons-react';
import { useTranslation } from 'react-i18next';
import { IconButton } from '../ui/icon_button';

const PIECES = [
  ['q', IconChessQueenFilled],
  ['r', IconChessRookFilled],
  ['b', IconChessBishopFilled],
  ['n', IconChessKnightFilled],
] as const;

// The piece a pawn becomes; closing it puts the pawn back.
export function PromotionPicker({ color, on_choose }: { color: 'white' | 'black'; on_choose: (piece: string | null) => void }) {
  const { t } = useTranslation();
  return (
    <Paper className={`board-popup promotion-picker ${color}`} shadow="md" withBorder p="xs" role="dialog" aria-label={t('board.promotion')}>
      <Group gap={4}>
        {PIECES.map(([letter, Piece]) => (
          <IconButton key={letter} label={t(`board.piece_${letter}`)} size="xl" on_click={() => on_choose(letter)}>
            <Piece size={32} />
          </IconButton>
        ))}
        <Button variant="subtle" size="xs" onClick={() => on_choose(null)}>
          {t('common.cancel')}
        </Button>
      </Group>
    </Paper>
  );
}
