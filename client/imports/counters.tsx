import { Paper, SimpleGrid, Text } from '@mantine/core';
import type { ReactNode } from 'react';

// What an import counted, each figure under its name.
export function Counters({ entries }: { entries: [string, ReactNode][] }) {
  return (
    <SimpleGrid component="dl" cols={{ base: 2, xs: Math.min(entries.length, 5) }} spacing="xs" m={0}>
      {entries.map(([label, value]) => (
        <Paper key={label} withBorder radius="sm" px="sm" py={6}>
          <Text component="dt" size="xs" c="dimmed">
            {label}
          </Text>
          <Text component="dd" m={0} fw={600} style={{ overflowWrap: 'anywhere' }}>
            {value}
          </Text>
        </Paper>
      ))}
    </SimpleGrid>
  );
}
