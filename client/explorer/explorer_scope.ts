import type { ExplorerScope } from '../endpoints/positions';

// Names the scope in query keys and stored filters; two scopes with the same key ask for the same games.
export function scope_key(scope: ExplorerScope): string {
  switch (scope.kind) {
    case 'collection':
      return `col:${scope.id}`;
    case 'collections':
      return `cols:${scope.anyLine ? 'any:' : ''}${scope.ids.join(',')}`;
    case 'player':
      return `player:${scope.color}:${scope.sinceYear ?? 'all'}:${scope.names.join('|')}`;
    default:
      return scope.kind;
  }
}
