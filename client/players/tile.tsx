import { Paper, Text } from '@mantine/core';

export function Tile({ label, value, sub }: { label: string; value: string; sub?: string }) {
  return (
    <Paper withBorder p="xs" className="player-tile">
      <Text size="xs" c="dimmed">
        {label}
      </Text>
      <Text fw={700} size="lg">
        {value}
      </Text>
      {sub && (
        <Text size="xs" c="dimmed">
          {sub}
        </Text>
      )}
    </Paper>
  );
}
