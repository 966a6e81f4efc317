import { Button, Table } from '@mantine/core';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { DataTable } from '../ui/data_table';
import type { PanelContent } from './repertoire_lookup';

type Rows = Extract<PanelContent, { kind: 'cloud' }>['rows'];

const with_elo = (name: string, elo: number | null) => (elo ? `${name} (${elo})` : name);

// Games of repertoires kept only in the cloud; they open in the cloud viewer.
export function RepertoireCloudTable({ rows, on_play }: { rows: Rows; on_play: (san: string) => void }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  return (
    <DataTable>
      <Table.Thead>
        <Table.Tr>
          <Table.Th>{t('ref.move')}</Table.Th>
          <Table.Th>{t('gameHeader.white')}</Table.Th>
          <Table.Th>{t('gameHeader.black')}</Table.Th>
          <Table.Th>{t('rep.year')}</Table.Th>
          <Table.Th>{t('gameHeader.event')}</Table.Th>
          <Table.Th>{t('gameHeader.result')}</Table.Th>
        </Table.Tr>
      </Table.Thead>
      <Table.Tbody>
        {rows.map((row, index) =>
          row.kind === 'models' ? (
            <Table.Tr key="models">
              <Table.Td colSpan={6} fw={600}>
                {t('collection.typeModel')}
              </Table.Td>
            </Table.Tr>
          ) : (
            <Table.Tr key={`${row.game.gameId}-${index}`} data-clickable onClick={() => void navigate(`/cloud/${row.game.gameId.replace(/^cloud:/, '')}`)}>
              <Table.Td>
                {row.game.moveSan && (
                  <Button
                    size="compact-xs"
                    variant="subtle"
                    title={t('rep.playOnBoard')}
                    onClick={(event) => {
                      event.stopPropagation();
                      on_play(row.game.moveSan!);
                    }}
                  >
                    {row.game.moveSan}
                  </Button>
                )}
              </Table.Td>
              <Table.Td>{with_elo(row.game.white, row.game.whiteElo)}</Table.Td>
              <Table.Td>{with_elo(row.game.black, row.game.blackElo)}</Table.Td>
              <Table.Td>{row.game.year ?? ''}</Table.Td>
              <Table.Td>{[row.game.event, row.collection].filter(Boolean).join(' · ')}</Table.Td>
              <Table.Td>{row.game.result}</Table.Td>
            </Table.Tr>
          ),
        )}
      </Table.Tbody>
    </DataTable>
  );
}
