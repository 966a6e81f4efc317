import { useQueryClient } from '@tanstack/react-query';
import { useEffect, useRef, useState } from 'react';
import { play_san } from '../chess/board_moves';
import type { ExplorerScope, PositionFilter } from '../endpoints/positions';
import { preview_line } from './line_preview';
import { fetch_stats } from './use_explorer_queries';

const HOVER_MS = 350;

export interface LinePreview {
  fen: string;
  san: string;
  line: string[];
}

// A move hovered long enough shows the most played line after it; leaving it drops a walk still running.
export function useLinePreview(fen: string, scope: ExplorerScope, filter: PositionFilter) {
  const client = useQueryClient();
  const [preview, setPreview] = useState<LinePreview | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const hovered = useRef<string | null>(null);

  const leave = () => {
    clearTimeout(timer.current);
    hovered.current = null;
    setPreview(null);
  };
  useEffect(() => () => clearTimeout(timer.current), []);

  function enter(san: string) {
    leave();
    const hover = `${fen} ${san}`;
    hovered.current = hover;
    timer.current = setTimeout(() => {
      const after = play_san(fen, san);
      if (!after) return;
      preview_line(after.fen_after, fetch_stats(client, scope, filter))
        .then((line) => hovered.current === hover && setPreview({ fen, san, line }))
        .catch(() => undefined);
    }, HOVER_MS);
  }

  // A preview of the position left behind is not shown.
  return { preview: preview?.fen === fen ? preview : null, enter, leave };
}
