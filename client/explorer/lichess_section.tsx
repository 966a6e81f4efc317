import { Table, Title, UnstyledButton } from '@mantine/core';
import { useTranslation } from 'react-i18next';
import { ResultsBar } from '../games_tree/results_bar';
import { DataTable } from '../ui/data_table';
import { lichess_games } from './lichess_explorer';
import { ShareBar } from './share_bar';
import { useLichessMoves } from './use_lichess_moves';

// Moves of the Lichess opening explorer; shown only once it has answered.
export function LichessSection({ fen, on_play }: { fen: string; on_play: (san: string, uci: string) => void }) {
  const { t } = useTranslation();
  const answer = useLichessMoves(fen).data;
  if (!answer || answer.moves.length === 0) return null;
  const total = lichess_games(answer);
  return (
    <section className="ref-lichess" aria-label={t('ref.lichess')}>
      <Title order={3} size="h5" mb={4}>
        {t('ref.lichess')}
      </Title>
      <DataTable className="ref-next-moves">
        <Table.Tbody>
          {answer.moves.map((move) => {
            const games = lichess_games(move);
            return (
              <Table.Tr key={move.uci}>
                <Table.Td>
                  <UnstyledButton fw={700} fz="sm" dir="ltr" className="ref-san" onClick={() => on_play(move.san, move.uci)}>
                    {move.san}
                  </UnstyledButton>
                </Table.Td>
                <Table.Td className="count" data-numeric>
                  <ShareBar count={games} share={total > 0 ? games / total : 0} />
                </Table.Td>
                <Table.Td>
                  <ResultsBar results={move} games={games} />
                </Table.Td>
                <Table.Td data-numeric title={t('ref.averageRating')}>
                  {move.averageRating === null ? '' : `⌀ ${move.averageRating}`}
                </Table.Td>
              </Table.Tr>
            );
          })}
        </Table.Tbody>
      </DataTable>
    </section>
  );
}
