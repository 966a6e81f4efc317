import { Table, Text, UnstyledButton } from '@mantine/core';
import { useTranslation } from 'react-i18next';
import { DataTable } from '../ui/data_table';
import type { GamesTree } from './fold_games';
import { results, type NextMove } from './next_moves';
import { ResultsBar } from './results_bar';
import { move_text } from './move_text';

interface Props {
  tree: GamesTree;
  moves: NextMove[];
  // The move the walked line goes on with, marked in the list.
  next_key: string | undefined;
  on_choose: (move: NextMove) => void;
}

// A click anywhere on a row plays its move; the move's button takes the keyboard.
export function NextMovesList({ tree, moves, next_key, on_choose }: Props) {
  const { t } = useTranslation();
  if (moves.length === 0)
    return (
      <Text size="sm" c="dimmed">
        {t('gamesTree.noMoreMoves')}
      </Text>
    );
  return (
    <DataTable className="next-moves">
      <Table.Thead>
        <Table.Tr>
          <Table.Th>{t('gamesTree.move')}</Table.Th>
          <Table.Th data-numeric>{t('gamesTree.games')}</Table.Th>
          <Table.Th w="60%">{t('gamesTree.resultsHeading')}</Table.Th>
        </Table.Tr>
      </Table.Thead>
      <Table.Tbody>
        {moves.map((move) => (
          <Table.Tr key={move.key} data-clickable data-selected={move.key === next_key || undefined} onClick={() => on_choose(move)}>
            <Table.Td>
              <UnstyledButton fw={600} fz="sm" dir="ltr">
                {move_text(tree.nodes.get(move.key), move.san)}
              </UnstyledButton>
            </Table.Td>
            <Table.Td className="count" data-numeric>
              {move.gameIds.length}
            </Table.Td>
            <Table.Td>
              <ResultsBar results={results(tree, move.gameIds)} games={move.gameIds.length} />
            </Table.Td>
          </Table.Tr>
        ))}
      </Table.Tbody>
    </DataTable>
  );
}
