import { describe, expect, it } from 'vitest';
import type { ExplorerScope } from '../endpoints/positions';
import { scope_key } from './explorer_scope';

describe('scope_key', () => {
  it.each<[ExplorerScope, string]>([
    [{ kind: 'reference' }, 'reference'],
    [{ kind: 'mine' }, 'mine'],
    [{ kind: 'collection', id: '4' }, 'col:4'],
    [{ kind: 'collections', ids: ['4', '9'], anyLine: false }, 'cols:4,9'],
    [{ kind: 'collections', ids: ['4', '9'], anyLine: true }, 'cols:any:4,9'],
    [{ kind: 'player', names: ['Ann', 'Bo'], color: 'white', sinceYear: 2010 }, 'player:white:2010:Ann|Bo'],
    [{ kind: 'player', names: ['Ann'], color: 'both', sinceYear: null }, 'player:both:all:Ann'],
  ])('%j → %s', (scope, key) => expect(scope_key(scope)).toBe(key));
});
