import { describe, expect, it, vi } from 'vitest';
import { CLOUD_CHECK_MS, create_cloud_reachability } from './cloud_reachability';
import { manual_timers } from './testing/manual_timers';

// Lets pending promise callbacks run.
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

function setup() {
  const clock = { now: 1_000_000 };
  const cloud = { up: true, base: 'https://cloud.example' };
  const timers = manual_timers();
  const focus = new Set<() => void>();
  const deps = {
    cloud_base: () => cloud.base,
    probe: vi.fn(async (_base: string) => cloud.up),
    now: () => clock.now,
    on_online: vi.fn(),
    every: timers.every,
    on_window_focus: (run: () => void) => (focus.add(run), () => void focus.delete(run)),
  };
  const reachability = create_cloud_reachability(deps);
  return { reachability, deps, clock, cloud, timers, focus: () => focus.forEach((run) => run()), focus_listeners: focus };
}

describe('cloud reachability', () => {
  it('reuses an answer younger than 30 seconds', async () => {
    const { reachability, deps, clock, cloud } = setup();
    expect(reachability.status()).toBeNull();
    expect(await reachability.check()).toBe('online');
    cloud.up = false;
    clock.now += 29_999;
    expect(await reachability.check()).toBe('online');
    clock.now += 1;
    expect(await reachability.check()).toBe('offline');
    expect(deps.probe).toHaveBeenCalledTimes(2);
    expect(reachability.status()).toBe('offline');
  });

  it('renews the cloud token on every fresh online answer', async () => {
    const { reachability, deps, clock, cloud } = setup();
    await reachability.check();
    await reachability.check();
    clock.now += 30_000;
    cloud.up = false;
    await reachability.check();
    expect(deps.on_online).toHaveBeenCalledOnce();
  });

  it('asks nothing when no cloud address is configured', async () => {
    const { reachability, deps, cloud, clock, timers, focus } = setup();
    cloud.base = '';
    reachability.start();
    await settle();
    clock.now += CLOUD_CHECK_MS;
    timers.fire();
    focus();
    await settle();
    expect(reachability.status()).toBe('none');
    expect(deps.probe).not.toHaveBeenCalled();
    expect(deps.on_online).not.toHaveBeenCalled();
  });

  it('asks the configured address', async () => {
    const { reachability, deps } = setup();
    await reachability.check();
    expect(deps.probe).toHaveBeenCalledWith('https://cloud.example');
  });

  it('joins a check already under way', async () => {
    const { reachability, deps } = setup();
    await Promise.all([reachability.check(), reachability.check()]);
    expect(deps.probe).toHaveBeenCalledOnce();
  });

  it('tells listeners when the status changes', async () => {
    const { reachability, clock, cloud } = setup();
    const listener = vi.fn();
    reachability.on_change(listener);
    for (const up of [true, true, false, true]) {
      cloud.up = up;
      clock.now += CLOUD_CHECK_MS;
      await reachability.check();
    }
    expect(listener.mock.calls).toEqual([['online'], ['offline'], ['online']]);
  });

  it('checks at start, every minute and on focus, until stopped', async () => {
    const { reachability, deps, timers, clock, focus, focus_listeners } = setup();
    const stop = reachability.start();
    await settle();
    expect(timers.intervals()).toEqual([CLOUD_CHECK_MS]);

    clock.now += CLOUD_CHECK_MS;
    timers.fire();
    await settle();
    clock.now += 10_000;
    focus();
    await settle();
    clock.now += 30_000;
    focus();
    await settle();
    expect(deps.probe).toHaveBeenCalledTimes(3);

    stop();
    expect(timers.intervals()).toEqual([]);
    expect(focus_listeners.size).toBe(0);
  });
});
