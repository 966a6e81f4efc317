// The forced-mate search off the page's thread: its whole budget takes a few tenths of a second.
import { position } from '../chess/board_moves';
import { forces_mate } from './exercise_mate';

export interface MateAsk {
  id: number;
  fen: string;
  moves: number;
}

const scope = self as unknown as { onmessage: ((event: MessageEvent<MateAsk>) => void) | null; postMessage: (answer: { id: number; forces: boolean }) => void };

scope.onmessage = ({ data }) => {
  const pos = position(data.fen);
  scope.postMessage({ id: data.id, forces: pos !== null && forces_mate(pos, data.moves) });
};
