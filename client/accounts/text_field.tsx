import { TextInput, type TextInputProps } from '@mantine/core';

interface TextFieldProps extends Omit<TextInputProps, 'onChange' | 'value' | 'label' | 'error'> {
  label: string;
  value: string;
  onChange: (value: string) => void;
  error?: string | undefined;
}

// A labelled text input whose refusal shows under it.
export function TextField({ label, value, onChange, error, ...input }: TextFieldProps) {
  return <TextInput label={label} value={value} onChange={(event) => onChange(event.currentTarget.value)} error={error} {...input} />;
}
