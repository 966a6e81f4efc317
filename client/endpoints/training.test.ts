// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { TodaySummary } from '../training/training_types';
import type { RepertoireMatch } from '../training/repertoire_lookup';
import { training } from './training';

const api = vi.hoisted(() => ({ local: vi.fn(), cloud: vi.fn(), map_ids: vi.fn() }));
vi.mock('../platform/api', () => ({ api_request: api.local, cloud_request: api.cloud, map_ids: api.map_ids }));

const summary = (count: number, goal: number): TodaySummary => ({
  count, goal, successes: 0, failures: 0, byCategory: { repertoire: { count, goal } }, daysPerWeek: 0, weekDays: 0, weekCount: 0, external: [],
});
const match = (id: string): RepertoireMatch => ({ id, name: id, shortName: '', isRepertoireWhite: true, isRepertoireBlack: false, isModel: false, games: [] });

function desktop_with_cloud() {
  localStorage.setItem('localApiBase', 'http://127.0.0.1:4100');
  localStorage.setItem('cloudToken', 'c');
}

afterEach(() => {
  vi.resetAllMocks();
  localStorage.clear();
});

describe("today's summary", () => {
  it('a single server is asked once', async () => {
    api.local.mockResolvedValue(summary(1, 5));
    expect(await training.today()).toEqual(summary(1, 5));
    expect(api.local.mock.calls).toEqual([['/training/today']]);
    expect(api.cloud).not.toHaveBeenCalled();
  });

  it('the desktop adds its own work to the cloud’s tasks', async () => {
    desktop_with_cloud();
    api.local.mockResolvedValue(summary(3, 10));
    api.cloud.mockResolvedValue(summary(2, 4));
    expect((await training.today()).byCategory.repertoire).toEqual({ count: 5, goal: 10 });
    expect(api.local).toHaveBeenCalledWith('/training/today?tasks=exclude');
    expect(api.cloud).toHaveBeenCalledWith('/training/today?tasks=only');
  });

  it('a failed cloud half falls back to the whole local summary', async () => {
    desktop_with_cloud();
    api.local.mockImplementation(async (path: string) => (path === '/training/today' ? summary(7, 10) : summary(3, 10)));
    api.cloud.mockRejectedValue(new Error('offline'));
    expect(await training.today()).toEqual(summary(7, 10));
  });
});

describe('repertoire lookup on the desktop', () => {
  it('adds the cloud repertoires not on this computer, and ignores a failed cloud', async () => {
    desktop_with_cloud();
    api.local.mockResolvedValue([match('1')]);
    api.cloud.mockResolvedValue([match('50'), match('51')]);
    api.map_ids.mockResolvedValue({ games: {}, databases: { '50': '1' } });
    expect((await training.repertoire_lookup('fen')).map((m) => m.id)).toEqual(['1', 'cloud:51']);
    expect(api.map_ids).toHaveBeenCalledWith('cloud', [], ['50', '51']);

    api.cloud.mockRejectedValue(new Error('offline'));
    expect(await training.repertoire_lookup('fen')).toEqual([match('1')]);
  });
});

describe('zone moves', () => {
  it('follow into the cloud copy of a synced collection, whose failure does not count', async () => {
    desktop_with_cloud();
    api.local.mockResolvedValue(undefined);
    api.map_ids.mockResolvedValue({ games: {}, databases: { '7': '70' } });
    api.cloud.mockRejectedValue(new Error('offline'));
    await training.set_active_everywhere('7', false);
    expect(api.local).toHaveBeenCalledWith('/collections/7/active', { method: 'PATCH', body: '{"active":false}' });
    expect(api.cloud).toHaveBeenCalledWith('/collections/70/active', { method: 'PATCH', body: '{"active":false}' });
  });

  it('a collection that is not synced stays local', async () => {
    desktop_with_cloud();
    api.local.mockResolvedValue(undefined);
    api.map_ids.mockResolvedValue({ games: {}, databases: {} });
    await training.set_active_everywhere('8', true);
    expect(api.cloud).not.toHaveBeenCalled();
  });
});
