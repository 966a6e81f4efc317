import { Group, Stack, Text, UnstyledButton } from '@mantine/core';
import { IconCheck } from '@tabler/icons-react';
import { useId, type ReactNode } from 'react';

export interface Choice<T extends string> {
  value: T;
  label: string;
  preview: ReactNode;
}

// A labelled set of pictured choices; the chosen one is marked and pressed.
export function ChoiceGrid<T extends string>({ label, choices, value, on_change }: { label: string; choices: Choice<T>[]; value: T; on_change: (value: T) => void }) {
  const id = useId();
  return (
    <Stack gap={6} role="group" aria-labelledby={id}>
      <Text id={id} size="sm" fw={500}>
        {label}
      </Text>
      <Group gap="sm">
        {choices.map((choice) => {
          const chosen = choice.value === value;
          return (
            <UnstyledButton key={choice.value} className="settings-choice" w={128} aria-pressed={chosen} onClick={() => on_change(choice.value)}>
              {choice.preview}
              <Group gap={4} mt={6} wrap="nowrap" justify="center">
                {chosen && <IconCheck size={14} color="var(--mantine-primary-color-filled)" />}
                <Text size="sm" truncate="end">
                  {choice.label}
                </Text>
              </Group>
            </UnstyledButton>
          );
        })}
      </Group>
    </Stack>
  );
}
