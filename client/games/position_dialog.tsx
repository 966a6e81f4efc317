import { Button, Stack, TextInput } from '@mantine/core';
import { useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { play_squares, promotion_piece } from '../chess/board_moves';
import { START_FEN } from '../chess/position_key';
import { TreeBoard } from '../games_tree/tree_board';
import '../games_tree/games_tree.css';
import { DialogFooter } from '../ui/dialog_footer';
import { Modal } from '../ui/modal';
import { legal_fen } from './position_fen';

const NO_ARROWS: { from: string; to: string }[] = [];

interface Props {
  fen: string | null;
  title: string;
  apply: { label: string; icon: ReactNode };
  on_close: () => void;
  on_choose: (fen: string) => void;
}

// A position, written as FEN or reached by playing moves on the board.
export function PositionDialog({ fen, title, apply, on_close, on_choose }: Props) {
  const { t } = useTranslation();
  const [text, setText] = useState(fen ?? START_FEN);
  const [last, setLast] = useState<[string, string] | null>(null);
  const chosen = legal_fen(text);
  const shown = chosen ?? START_FEN;
  return (
    <Modal title={title} on_close={on_close}>
      <Stack gap="sm">
        <div className="position-filter-board">
          <TreeBoard
            fen={shown}
            last_move={last}
            arrows={NO_ARROWS}
            on_move={(from, to) => {
              const played = play_squares(shown, from, to, promotion_piece(shown, from, to));
              if (!played) return false;
              setText(played.fen_after);
              setLast([from, to]);
              return true;
            }}
          />
        </div>
        <TextInput
          label={t('collection.positionFen')}
          description={t('collection.positionHint')}
          value={text}
          error={chosen === null ? t('collection.positionInvalid') : undefined}
          onChange={(event) => {
            setText(event.currentTarget.value);
            setLast(null);
          }}
        />
      </Stack>
      <DialogFooter error={null} on_cancel={on_close}>
        <Button leftSection={apply.icon} disabled={chosen === null} onClick={() => chosen && on_choose(chosen)}>
          {apply.label}
        </Button>
      </DialogFooter>
    </Modal>
  );
}
