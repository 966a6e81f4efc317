import { describe, expect, it } from 'vitest';
import { NAVIGATION, section_of, visible_navigation } from './navigation_table';

const ids = (viewer: { isSystemAdmin: boolean; isCoach: boolean }) => visible_navigation(viewer).map((section) => section.id);
const entries = (viewer: { isSystemAdmin: boolean; isCoach: boolean }) => visible_navigation(viewer).flatMap((s) => s.blocks.flat().map((e) => e.to));

describe('visible_navigation', () => {
  it('shows administration only to administrators and the coach hub only to coaches', () => {
    expect(ids({ isSystemAdmin: false, isCoach: false })).toEqual(['home', 'training', 'collections', 'analysis', 'players', 'play', 'coaching', 'settings']);
    expect(ids({ isSystemAdmin: true, isCoach: false })).toContain('admin');
    expect(entries({ isSystemAdmin: false, isCoach: false })).not.toContain('/coach');
    expect(entries({ isSystemAdmin: false, isCoach: true })).toContain('/coach');
  });

  it('drops a section whose every entry is hidden', () => {
    const table = [{ id: 'x', title: 't', icon: 'i', to: '/x', blocks: [[{ label: 'l', to: '/x', audience: 'coach' as const }]] }];
    expect(visible_navigation({ isSystemAdmin: false, isCoach: false }, table)).toEqual([]);
  });
});

describe('section_of', () => {
  it.each([
    ['/', 'home'],
    ['/collections', 'collections'],
    ['/collections/7/tree', 'collections'],
    ['/games/12', 'collections'],
    ['/training/zones/white', 'training'],
    ['/admin/users', 'admin'],
    ['/settings', 'settings'],
    ['/trainingx', undefined],
  ])('%s belongs to %s', (path, section) => {
    expect(section_of(path, NAVIGATION)).toBe(section);
  });
});
