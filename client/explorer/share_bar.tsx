import { Progress, Stack, Text } from '@mantine/core';

// A count with its share of all the games, as a number and a bar.
export function ShareBar({ count, share }: { count: number; share: number }) {
  const percent = Math.round(share * 1000) / 10;
  return (
    <Stack gap={2} miw={72} className="ref-share">
      <Text span size="sm">
        {count.toLocaleString()}{' '}
        <Text span size="xs" c="dimmed">
          {percent}%
        </Text>
      </Text>
      <Progress value={Math.min(100, share * 100)} size={3} radius={0} aria-hidden />
    </Stack>
  );
}
