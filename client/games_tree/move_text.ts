import type { TreeNode } from './fold_games';

// "12.Nf3" for White, "12...Nf6" for Black.
export const move_text = (node: Pick<TreeNode, 'moveNumber' | 'isWhite'> | undefined, san: string) =>
  node ? `${node.moveNumber}${node.isWhite ? '.' : '...'}${san}` : san;
