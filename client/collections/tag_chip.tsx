import type { TagRef } from '../endpoints/collections';
import { chip_text_color } from './tag_colors';

export function TagChip({ tag }: { tag: TagRef }) {
  return (
    <span className="tag-chip" style={{ background: tag.color, color: chip_text_color(tag.color) }}>
      {tag.name}
    </span>
  );
}
