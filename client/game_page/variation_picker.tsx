import { Badge, Paper, Text, UnstyledButton } from '@mantine/core';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { move_label } from '../chess/move_numbers';
import { nag_glyph } from '../chess/nags';
import type { MoveNode, Notation } from '../game/game_types';

interface Props {
  choices: MoveNode[];
  notation: Notation;
  on_pick: (id: string) => void;
  on_close: () => void;
}

// Chooses among several continuations: arrows move (wrapping), Enter or Right enters, 1-9 jump, Escape or Left closes.
export function VariationPicker({ choices, notation, on_pick, on_close }: Props) {
  const { t } = useTranslation();
  const [selected, setSelected] = useState(0);

  useEffect(() => {
    function key(event: KeyboardEvent) {
      const n = choices.length;
      const digit = Number(event.key);
      const pick = (i: number) => {
        const choice = choices[i];
        if (choice) on_pick(choice.id);
      };
      if (event.key === 'ArrowDown') setSelected((i) => (i + 1) % n);
      else if (event.key === 'ArrowUp') setSelected((i) => (i - 1 + n) % n);
      else if (event.key === 'Enter' || event.key === 'ArrowRight') pick(selected);
      else if (event.key === 'Escape' || event.key === 'ArrowLeft') on_close();
      else if (Number.isInteger(digit) && digit >= 1 && digit <= Math.min(9, n)) pick(digit - 1);
      else return;
      event.preventDefault();
      event.stopPropagation();
    }
    window.addEventListener('keydown', key, true);
    return () => window.removeEventListener('keydown', key, true);
  }, [choices, selected, on_pick, on_close]);

  return (
    <Paper className="board-popup variation-picker" shadow="md" withBorder p={4} role="listbox" aria-label={t('game.variations')}>
      {choices.map((node, i) => (
        <UnstyledButton
          role="option"
          key={node.id}
          aria-selected={i === selected}
          className="variation-choice"
          onMouseEnter={() => setSelected(i)}
          onClick={() => on_pick(node.id)}
        >
          <Text span c="dimmed" size="sm">
            {i + 1}
          </Text>
          <span>{move_label(node, notation)}</span>
          <span>{[node.nag, node.nag2].filter((g): g is number => g !== null).map(nag_glyph).join('')}</span>
          {i === 0 && (
            <Badge variant="light" size="sm" ms="auto">
              {t('game.mainLine')}
            </Badge>
          )}
        </UnstyledButton>
      ))}
    </Paper>
  );
}
