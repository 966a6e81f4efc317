import type { EngineCommands } from './engine_commands';
import { IDLE_STATE, type EngineLine, type EngineState } from './engine_types';
import type { LinePort } from './line_port';
import { parse_info_line, parse_option_line } from './uci_parse';

export interface ConnectionInput {
  fen: string;
  enabled: boolean;
  commands: EngineCommands;
  // A navigation key is held: positions pass by faster than a search could say anything of use.
  held?: boolean;
}

const INFO_WITH_LINE = / depth \d+ .* pv \S/;
const RANK = / multipv (\d+)/;

// One engine process of a slot and where its dialogue stands.
interface Engine {
  port: LinePort;
  ready: boolean;
  // A "go" was sent and its "bestmove" has not come back.
  searching: boolean;
  // The running search is no longer wanted: its lines are dropped.
  stopping: boolean;
  // The settings it was last given.
  applied: string | null;
}

// One slot's dialogue with its engines. Every "go" gets exactly one "bestmove", and options and positions
// go to an engine only between its searches. A stopped search takes the engine a while to end, so a slot
// may keep more than one engine (`max_engines`): a new position starts at once on an idle one while the
// old search winds down. With none idle it waits for the first to end; only the latest position waiting is searched, and
// lines are heard only from the search of the position shown.
export class EngineConnection {
  private current: EngineState = IDLE_STATE;
  private input: ConnectionInput;
  private engines: Engine[] = [];
  // The engine whose search the lines come from.
  private shown: Engine | null = null;
  // The input wants a search that has not started yet.
  private pending = false;
  private lines = new Map<number, EngineLine>();
  // The latest line of each rank not yet read. Engines say many lines between two frames; only those a
  // frame shows are turned into moves.
  private unread = new Map<number, string>();

  constructor(
    input: ConnectionInput,
    private readonly open_port: () => LinePort,
    private readonly on_change: () => void,
    private readonly max_engines = 1,
  ) {
    this.input = input;
    if (input.enabled) this.switch_on();
  }

  update(input: ConnectionInput) {
    const before = this.input;
    this.input = input;
    if (input.enabled !== before.enabled) return input.enabled ? this.switch_on() : this.switch_off();
    const released = Boolean(before.held) && !input.held;
    if (input.enabled && (input.fen !== before.fen || input.commands.key !== before.commands.key || released)) this.position_changed();
  }

  dispose() {
    for (const engine of this.engines) engine.port.close();
    this.engines = [];
    this.shown = null;
  }

  get state(): EngineState {
    if (this.unread.size > 0) this.read_lines();
    return this.current;
  }

  private set(patch: Partial<EngineState>) {
    this.current = { ...this.current, ...patch };
    this.on_change();
  }

  private clear_lines() {
    this.lines.clear();
    this.unread.clear();
  }

  private read_lines() {
    let depth = this.current.depth;
    for (const line of this.unread.values()) {
      const parsed = parse_info_line(line, this.current.fen);
      if (!parsed) continue;
      this.lines.set(parsed.multipv, parsed);
      depth = parsed.depth;
    }
    this.unread.clear();
    this.current = { ...this.current, depth, lines: [...this.lines.values()].sort((a, b) => a.multipv - b.multipv) };
  }

  private switch_on() {
    this.set({ enabled: true });
    if (this.engines.length > 0) return this.position_changed();
    this.pending = true;
    this.open();
  }

  private switch_off() {
    for (const engine of this.engines) if (engine.searching) this.stop(engine);
    this.pending = false;
    this.clear_lines();
    // A broken engine is not kept: switching on again starts a fresh one.
    if (this.current.error) this.drop_engines();
    this.set({ enabled: false, thinking: false, lines: [], depth: 0, error: null });
  }

  // A new engine, until the slot has as many as it may keep.
  private open() {
    let port: LinePort;
    try {
      port = this.open_port();
    } catch {
      // Without a first engine the slot cannot run; without another it waits for the one it has.
      if (this.engines.length === 0) this.set({ error: { kind: 'load' } });
      return;
    }
    const engine: Engine = { port, ready: false, searching: false, stopping: false, applied: null };
    this.engines.push(engine);
    port.listen(
      (line) => this.hear(engine, line),
      (message) => this.failed(message, port.remote === true),
      () => this.restarted(engine),
    );
    port.post('uci');
  }

  private failed(message: string, remote: boolean) {
    if (this.shown?.searching) this.shown.searching = this.shown.stopping = false;  // no "bestmove" follows an error
    this.set({ error: { kind: remote ? 'remote' : 'engine', message }, thinking: false });
  }

  // A remote engine reconnected: a new engine as far as the dialogue goes, searching the position shown
  // once it is ready again.
  private restarted(engine: Engine) {
    Object.assign(engine, { ready: false, searching: false, stopping: false, applied: null });
    this.pending = true;
    this.set({ error: null, ready: false, thinking: false });
  }

  private drop_engines() {
    this.dispose();
    this.current = { ...this.current, ready: false, options: [] };
  }

  private stop(engine: Engine) {
    engine.stopping = true;
    engine.port.post('stop');
  }

  private position_changed() {
    this.pending = true;
    if (!this.current.ready || this.current.error) return;
    // Whatever the running searches still send is of no use any more.
    for (const engine of this.engines) if (engine.searching) this.stop(engine);
    this.clear_lines();
    // While the key is held the last position waits for its release; the engines rest meanwhile,
    // leaving the cores to the page.
    if (this.input.held) return this.set({ fen: this.input.fen, lines: [], depth: 0, thinking: false });
    const idle = this.engines.find((engine) => engine.ready && !engine.searching);
    if (idle) return this.start(idle);
    this.set({ lines: [], depth: 0 });
    if (this.engines.length < this.max_engines) this.open();
  }

  private start(engine: Engine) {
    const { fen, commands } = this.input;
    this.clear_lines();
    if (engine.applied !== commands.key) {
      engine.applied = commands.key;
      for (const line of commands.setoptions) engine.port.post(line);
    }
    engine.searching = true;
    engine.stopping = false;
    this.shown = engine;
    this.pending = false;
    this.set({ fen, lines: [], depth: 0, thinking: true });
    engine.port.post(`position fen ${fen}`);
    engine.port.post(commands.go);
  }

  private hear(engine: Engine, line: string) {
    // Info lines are most of what an engine says: they are looked at first.
    if (line.startsWith('info')) {
      if (engine !== this.shown || !engine.searching || engine.stopping || !INFO_WITH_LINE.test(line)) return;
      const rank = Number(RANK.exec(line)?.[1] ?? 1);
      // Kept in the order heard: the depth shown is the last line's.
      this.unread.delete(rank);
      this.unread.set(rank, line);
      return this.on_change();
    }
    if (line.startsWith('id name ')) return this.set({ engineName: line.slice(8).trim() });
    const option = parse_option_line(line);
    if (option) {
      if (!this.current.options.some((known) => known.name === option.name)) this.set({ options: [...this.current.options, option] });
      return;
    }
    if (line === 'uciok') {
      engine.applied = this.input.commands.key;
      for (const command of this.input.commands.setoptions) engine.port.post(command);
      engine.port.post('ucinewgame');
      return engine.port.post('isready');
    }
    if (line === 'readyok') {
      engine.ready = true;
      if (!this.current.ready) this.set({ ready: true });
      if (this.pending && this.input.enabled && !this.input.held && !this.current.error && !engine.searching) this.start(engine);
      return;
    }
    if (line.startsWith('bestmove')) {
      engine.searching = engine.stopping = false;
      if (this.pending && this.input.enabled && !this.input.held && !this.current.error) this.start(engine);
      else if (engine === this.shown && this.current.thinking) this.set({ thinking: false });
    }
  }
}
