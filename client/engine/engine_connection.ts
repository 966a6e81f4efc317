import type { EngineCommands } from './engine_commands';
import { IDLE_STATE, type EngineLine, type EngineState } from './engine_types';
import type { LinePort } from './line_port';
import { parse_info_line, parse_option_line } from './uci_parse';

export interface ConnectionInput {
  fen: string;
  enabled: boolean;
  commands: EngineCommands;
}

// One slot's dialogue with its engine. Every "go" gets exactly one "bestmove": while a search runs, a new
// position or new settings wait for it; a stopped search's lines are dropped; only the latest position
// waiting is searched.
export class EngineConnection {
  state: EngineState = IDLE_STATE;
  private port: LinePort | null = null;
  private input: ConnectionInput;
  private new_game_sent = false;
  private settings_changed = false;
  // A "go" was sent and its "bestmove" has not come back.
  private searching = false;
  // The running search is no longer wanted: its lines are dropped.
  private stopping = false;
  private search_fen = '';
  private lines = new Map<number, EngineLine>();

  constructor(
    input: ConnectionInput,
    private readonly open_port: () => LinePort,
    private readonly on_change: (state: EngineState) => void,
  ) {
    this.input = input;
    if (input.enabled) this.switch_on();
  }

  update(input: ConnectionInput) {
    const before = this.input;
    this.input = input;
    if (input.commands.key !== before.commands.key) this.settings_changed = true;
    if (input.enabled !== before.enabled) return input.enabled ? this.switch_on() : this.switch_off();
    if (input.enabled && (input.fen !== before.fen || input.commands.key !== before.commands.key)) this.position_changed();
  }

  dispose() {
    this.port?.close();
    this.port = null;
  }

  private set(patch: Partial<EngineState>) {
    this.state = { ...this.state, ...patch };
    this.on_change(this.state);
  }

  private switch_on() {
    this.set({ enabled: true });
    if (this.port) return this.position_changed();
    try {
      this.port = this.open_port();
    } catch {
      return this.set({ error: { kind: 'load' } });
    }
    this.port.listen(
      (line) => this.hear(line),
      (message) => this.failed(message),
    );
    this.port.post('uci');
  }

  private switch_off() {
    if (this.searching && !this.stopping) this.stop();
    this.lines.clear();
    // A broken engine is not kept: switching on again starts a fresh one.
    if (this.state.error) this.drop_port();
    this.set({ enabled: false, thinking: false, lines: [], depth: 0, error: null });
  }

  private failed(message: string) {
    this.set({ error: { kind: 'engine', message }, thinking: false });
  }

  private drop_port() {
    this.dispose();
    this.searching = this.stopping = this.new_game_sent = false;
    this.state = { ...this.state, ready: false, options: [] };
  }

  private stop() {
    this.stopping = true;
    this.port?.post('stop');
  }

  private position_changed() {
    if (!this.state.ready || this.state.error) return;
    if (!this.searching) return this.start();
    // The running search's lines are of no use any more, whatever it still sends.
    this.lines.clear();
    this.set({ lines: [], depth: 0 });
    this.stop();
  }

  private start() {
    const port = this.port;
    if (!port) return;
    const { fen, commands } = this.input;
    this.lines.clear();
    if (this.settings_changed) {
      this.settings_changed = false;
      for (const line of commands.setoptions) port.post(line);
    }
    this.searching = true;
    this.stopping = false;
    this.search_fen = fen;
    this.set({ fen, lines: [], depth: 0, thinking: true });
    port.post(`position fen ${fen}`);
    port.post(commands.go);
  }

  private hear(line: string) {
    const port = this.port;
    if (!port) return;
    if (line.startsWith('id name ')) return this.set({ engineName: line.slice(8).trim() });
    const option = parse_option_line(line);
    if (option) {
      if (!this.state.options.some((known) => known.name === option.name)) this.set({ options: [...this.state.options, option] });
      return;
    }
    if (line === 'uciok') {
      this.settings_changed = false;
      for (const command of this.input.commands.setoptions) port.post(command);
      if (!this.new_game_sent) port.post('ucinewgame');
      this.new_game_sent = true;
      return port.post('isready');
    }
    if (line === 'readyok') {
      const first = !this.state.ready;
      this.set({ ready: true });
      if (first && this.input.enabled && !this.searching) this.start();
      return;
    }
    if (line.startsWith('info')) {
      if (!this.searching || this.stopping) return;
      const parsed = parse_info_line(line, this.search_fen);
      if (!parsed) return;
      this.lines.set(parsed.multipv, parsed);
      return this.set({ depth: parsed.depth, lines: [...this.lines.values()].sort((a, b) => a.multipv - b.multipv) });
    }
    if (line.startsWith('bestmove')) {
      const wanted = !this.stopping;
      this.searching = this.stopping = false;
      if (this.input.enabled && this.state.ready && !this.state.error && (!wanted || this.settings_changed || this.search_fen !== this.input.fen)) this.start();
      else if (this.state.thinking) this.set({ thinking: false });
    }
  }
}
