import { Table, Text, UnstyledButton } from '@mantine/core';
import type { ParsedGame } from '../endpoints/imports';

// The games of the opened text; the players' names are the button that shows a game.
export function OpenedGames({ games, chosen, on_choose }: { games: ParsedGame[]; chosen: number; on_choose: (index: number) => void }) {
  return (
    <Table.ScrollContainer minWidth={0} mah="calc(100vh - 22rem)" type="native">
      <Table highlightOnHover verticalSpacing={4} fz="sm">
        <Table.Tbody>
          {games.map((g, i) => (
            <Table.Tr key={i} bg={i === chosen ? 'var(--mantine-primary-color-light)' : undefined} onClick={() => on_choose(i)} style={{ cursor: 'pointer' }}>
              <Table.Td c="dimmed" ta="end" w={36}>
                {i + 1}
              </Table.Td>
              <Table.Td>
                <UnstyledButton aria-current={i === chosen || undefined} onClick={() => on_choose(i)} fz="sm" fw={i === chosen ? 600 : undefined}>
                  {g.white ?? '?'} – {g.black ?? '?'}
                </UnstyledButton>
                <Text size="xs" c="dimmed">
                  {[g.event, g.gameDate].filter(Boolean).join(' · ')}
                </Text>
              </Table.Td>
              <Table.Td ta="end" style={{ whiteSpace: 'nowrap' }}>
                {g.result}
              </Table.Td>
            </Table.Tr>
          ))}
        </Table.Tbody>
      </Table>
    </Table.ScrollContainer>
  );
}
