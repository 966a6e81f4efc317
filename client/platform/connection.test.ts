import { describe, expect, it, vi } from 'vitest';
import { create_connection, HEALTH_PROBE_MS, type ConnectionState } from './connection';
import { manual_timers } from './testing/manual_timers';

function setup(browser_online = true) {
  const timers = manual_timers();
  const health = { ok: false };
  const probe_health = vi.fn(async () => health.ok);
  const connection = create_connection({ browser_online, probe_health, every: timers.every });
  const seen: ConnectionState[] = [];
  connection.on_connection_change((state) => seen.push(state));
  return { connection, timers, health, probe_health, seen };
}

// Lets pending promise callbacks run.
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('connection state', () => {
  it('starts from the browser state', () => {
    expect(setup(false).connection.is_offline()).toBe(true);
    expect(setup(true).connection.is_offline()).toBe(false);
  });

  it('polls the health of an unreachable server until it answers', async () => {
    const { connection, timers, health, probe_health, seen } = setup();
    connection.mark_unreachable();
    connection.mark_unreachable();
    expect(connection.is_offline()).toBe(true);
    expect(timers.intervals()).toEqual([HEALTH_PROBE_MS]);

    timers.fire();
    await settle();
    expect(connection.is_offline()).toBe(true);

    health.ok = true;
    timers.fire();
    await settle();
    expect(connection.is_offline()).toBe(false);
    expect(timers.intervals()).toEqual([]);
    expect(probe_health).toHaveBeenCalledTimes(2);
    expect(seen).toEqual([
      { server_unreachable: true, browser_offline: false },
      { server_unreachable: false, browser_offline: false },
    ]);
  });

  it('stops polling when any later answer arrives', () => {
    const { connection, timers } = setup();
    connection.mark_unreachable();
    connection.mark_reachable();
    expect(connection.is_offline()).toBe(false);
    expect(timers.intervals()).toEqual([]);
  });

  it('follows the browser and probes once when it comes back online', async () => {
    const { connection, health, probe_health, seen, timers } = setup();
    connection.mark_unreachable();
    connection.set_browser_online(false);
    health.ok = true;
    connection.set_browser_online(true);
    await settle();
    expect(probe_health).toHaveBeenCalledOnce();
    expect(connection.is_offline()).toBe(false);
    expect(timers.intervals()).toEqual([]);
    expect(seen.map((s) => [s.server_unreachable, s.browser_offline])).toEqual([
      [true, false],
      [true, true],
      [true, false],
      [false, false],
    ]);
  });

  it('calls listeners only on changes, until they unsubscribe', () => {
    const { connection } = setup();
    const listener = vi.fn();
    const unsubscribe = connection.on_connection_change(listener);
    connection.mark_reachable();
    connection.set_browser_online(true);
    expect(listener).not.toHaveBeenCalled();
    connection.set_browser_online(false);
    unsubscribe();
    connection.set_browser_online(true);
    expect(listener).toHaveBeenCalledOnce();
  });
});
