import { Badge } from '@mantine/core';
import type { TagRef } from '../endpoints/collections';
import { chip_text_color } from './tag_colors';

// The tag's own colour is the user's choice; the text picks whichever of black and white reads on it.
export function TagChip({ tag }: { tag: TagRef }) {
  return (
    <Badge color={tag.color} c={chip_text_color(tag.color)} variant="filled" radius="xl" tt="none" fw={500}>
      {tag.name}
    </Badge>
  );
}
