// What both engine benches search: four positions for 5 s each, with the game page's three lines.
export const SEARCH_MS = 5000;
export const LINES = 3;
export const POSITIONS = {
  start: 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1',
  'Ruy Lopez': 'r1bq1rk1/2ppbppp/p1n2n2/1p2p3/4P3/1B3N2/PPPP1PPP/RNBQR1K1 w - - 2 8',
  kiwipete: 'r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1',
  endgame: '8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1',
};

// Runs inside a page: a bare worker on /sf/stockfish.js searches each position; resolves to nodes/s by name.
export function bare_worker_nps({ positions, ms, lines }) {
  return new Promise((resolve) => {
    const worker = new Worker('/sf/stockfish.js');
    const names = Object.keys(positions);
    const result = {};
    let last = '';
    const next = () => {
      const name = names.shift();
      if (!name) return worker.terminate(), resolve(result);
      worker.onmessage = (event) => {
        const line = String(event.data);
        if (line.includes(' nps ')) last = line;
        if (line.startsWith('bestmove')) {
          result[name] = Number(last.match(/ nps (\d+)/)[1]);
          next();
        }
      };
      worker.postMessage('ucinewgame');
      worker.postMessage(`position fen ${positions[name]}`);
      worker.postMessage(`go movetime ${ms}`);
    };
    worker.onmessage = (event) => String(event.data) === 'readyok' && next();
    worker.postMessage('uci');
    worker.postMessage('setoption name Hash value 16');
    worker.postMessage(`setoption name MultiPV value ${lines}`);
    worker.postMessage('isready');
  });
}
