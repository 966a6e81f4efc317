import { describe, expect, it } from 'vitest';
import { INITIAL_UPDATE_STATE, notice_visible, PERIODIC_CHECK_MS, update_step, type UpdateEffect, type UpdateEvent, type UpdateState } from './update_machine';

const AT = '2026-01-02T03:04:05.000Z';

// Runs events in order, collecting every effect.
function run(events: UpdateEvent[], state: UpdateState = INITIAL_UPDATE_STATE): { state: UpdateState; effects: UpdateEffect[] } {
  const effects: UpdateEffect[] = [];
  for (const event of events) {
    const step = update_step(state, event);
    state = step.state;
    effects.push(...step.effects);
  }
  return { state, effects };
}

const found = (mode: 'startup' | 'periodic' | 'manual', opts: { auto?: boolean; dismissed?: string | null; body?: string } = {}): UpdateEvent => ({
  kind: 'checked',
  mode,
  update: { version: '2.3', body: opts.body ?? 'Faster imports' },
  auto: opts.auto ?? false,
  dismissed: opts.dismissed ?? null,
  at: AT,
});
const kinds = (effects: UpdateEffect[]) => effects.map((effect) => effect.kind);

describe('update machine', () => {
  it('checks at start and then every six hours, and records each check', () => {
    const { state, effects } = run([{ kind: 'start' }, { kind: 'checked', mode: 'startup', update: null, auto: false, dismissed: null, at: AT }]);
    expect(effects.slice(0, 2)).toEqual([{ kind: 'every', ms: PERIODIC_CHECK_MS }, { kind: 'check', mode: 'startup' }]);
    // A screen drawn again does not start a second timer.
    expect(update_step(state, { kind: 'start' }).effects).toEqual([]);
    expect(effects).toContainEqual({ kind: 'store_last_check', at: AT, latest: null });
    expect(kinds(effects)).toContain('announce_checked');
    // Nothing found in the background is not worth a notice.
    expect(notice_visible(state)).toBe(false);
    expect(run([{ kind: 'manual' }, { kind: 'checked', mode: 'manual', update: null, auto: false, dismissed: null, at: AT }], state).state.phase).toBe('current');
  });

  it('with automatic updates, installs at once what the start-up check finds, showing the progress', () => {
    const { state, effects } = run([
      { kind: 'start' },
      found('startup', { auto: true }),
      { kind: 'progress', event: 'Started', contentLength: 200 },
      { kind: 'progress', event: 'Progress', chunkLength: 50 },
    ]);
    expect(state).toMatchObject({ phase: 'downloading', percent: 25, version: '2.3' });
    expect(update_step(state, { kind: 'progress', event: 'Progress', chunkLength: 500 }).state.percent).toBe(100);
    const done = run([{ kind: 'progress', event: 'Finished' }, { kind: 'downloaded' }], state);
    expect(done.state.phase).toBe('installing');
    expect(kinds([...effects, ...done.effects]).filter((kind) => kind === 'download' || kind === 'install')).toEqual(['download', 'install']);
  });

  it('with automatic updates, what a periodic check finds waits ready for a restart', () => {
    const { state, effects } = run([found('periodic', { auto: true }), { kind: 'progress', event: 'Started', contentLength: 100 }, { kind: 'progress', event: 'Progress', chunkLength: 40 }, { kind: 'downloaded' }]);
    expect(state).toMatchObject({ phase: 'ready', percent: null, downloaded: true, busy: false });
    expect(kinds(effects)).not.toContain('install');
    // No further background check once downloaded; "later" keeps the update for the next start.
    expect(update_step(state, { kind: 'tick' }).effects).toEqual([]);
    const later = run([{ kind: 'later' }], state);
    expect(notice_visible(later.state)).toBe(false);
    expect(later.effects).toEqual([]);
    expect(update_step(later.state, { kind: 'install' }).effects).toEqual([{ kind: 'install' }]);
  });

  it('"later" hides a version for the session: background checks keep quiet, a manual check shows it', () => {
    const shown = run([found('periodic')]);
    expect(shown.state).toMatchObject({ phase: 'idle', version: '2.3' });
    expect(notice_visible(shown.state)).toBe(true);
    const later = run([{ kind: 'later' }], shown.state);
    expect(later.effects).toEqual([{ kind: 'remember_dismissed', version: '2.3' }, { kind: 'close_handle' }]);
    const again = run([{ kind: 'tick' }, found('periodic', { dismissed: '2.3' })], later.state);
    expect(notice_visible(again.state)).toBe(false);
    expect(kinds(again.effects)).toContain('close_handle');
    const manual = run([{ kind: 'manual' }, found('manual', { dismissed: '2.3' })], again.state);
    expect(manual.state.version).toBe('2.3');
  });

  it('installing a version not yet downloaded downloads it visibly first; clicks while busy do nothing', () => {
    const { state } = run([found('manual'), { kind: 'install' }]);
    expect(state.phase).toBe('downloading');
    expect(update_step(state, { kind: 'install' }).effects).toEqual([]);
    expect(update_step(state, { kind: 'manual' }).effects).toEqual([]);
    expect(update_step(state, { kind: 'later' }).state).toBe(state);
    const failed = run([{ kind: 'downloaded' }, { kind: 'install_failed', error: 'disc ple' }], state);
    expect(failed.state).toMatchObject({ phase: 'error', error: 'disc ple', busy: false });
  });

  it.each([
    ['Quillmate 2.3', null],
    ['', null],
    ['Faster imports', 'Faster imports'],
  ])('notes %j are shown as %j', (body, notes) => {
    expect(run([found('manual', { body })]).state.notes).toBe(notes);
  });

  it('a failed background check is only logged; a failed manual check is shown', () => {
    const quiet = run([{ kind: 'tick' }, { kind: 'check_failed', mode: 'periodic', error: 'offline' }]);
    expect(quiet.effects.at(-1)).toEqual({ kind: 'log', text: "No s'han pogut comprovar les actualitzacions" });
    expect(notice_visible(quiet.state)).toBe(false);
    const manual = run([{ kind: 'manual' }, { kind: 'check_failed', mode: 'manual', error: 'offline' }]);
    expect(manual.state).toMatchObject({ phase: 'error', error: 'offline', busy: false });
  });
});
