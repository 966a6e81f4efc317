import { useQueryClient } from '@tanstack/react-query';
import { useTranslation } from 'react-i18next';
import { toggle_nag } from '../chess/nags';
import { game_document, type AnnotationPatch } from '../endpoints/game_document';
import type { NodeRemoval } from '../game/current_after_edit';
import type { MoveNode } from '../game/game_types';
import { failure_text, game_notice } from './game_notice';
import { moves_key } from './use_game_document';

interface Context {
  game_id: string;
  refetch: (what?: { header?: boolean; moves?: boolean }) => Promise<void>;
  // Moves the page off the nodes a removal at `target` took away.
  after_removal: (removal: NodeRemoval, target: MoveNode) => void;
}

// Every per-node call of the page: the answer is awaited, the cache refreshed, failures shown as notices.
export function useNodeActions({ game_id, refetch, after_removal }: Context) {
  const { t } = useTranslation();
  const client = useQueryClient();

  async function run<T>(work: () => Promise<T>): Promise<T | undefined> {
    try {
      return await work();
    } catch (error) {
      game_notice('edit', failure_text(error), 'error');
      return undefined;
    }
  }

  function patch_cache(node_id: string, patch: Partial<MoveNode>) {
    client.setQueryData<MoveNode[]>(moves_key(game_id), (nodes) => nodes?.map((n) => (n.id === node_id ? { ...n, ...patch } : n)));
  }

  async function annotate(node: MoveNode, patch: AnnotationPatch) {
    await run(() => game_document.annotate(game_id, node.id, patch));
    await refetch();
  }

  return {
    annotate,
    // Throws, so the comment and clock dialogs can stay open on a failed save.
    annotate_or_throw: async (node: MoveNode, patch: AnnotationPatch) => {
      await game_document.annotate(game_id, node.id, patch);
      await refetch();
    },
    toggle_nag: async (node: MoveNode, nag: number) => {
      const next = toggle_nag(node, nag);
      patch_cache(node.id, next);
      await annotate(node, next);
    },
    set_symbol: (node: MoveNode, nag3: number | null) => annotate(node, { nag3 }),
    set_comment_color: (node: MoveNode, slot: 'before' | 'after', color: string | null) => annotate(node, { commentColors: { [slot]: color } }),
    promote: async (node: MoveNode) => {
      if (await run(() => game_document.promote(game_id, node.id))) await refetch();
    },
    delete_from: async (node: MoveNode) => {
      if (!(await run(() => game_document.delete_from(game_id, node.id)))) return;
      after_removal('delete', node);
      await refetch();
    },
    truncate: async (node: MoveNode) => {
      if (!(await run(() => game_document.truncate(game_id, node.id)))) return;
      after_removal('truncate', node);
      await refetch();
    },
    truncate_before: async (node: MoveNode) => {
      if (!(await run(() => game_document.truncate_before(game_id, node.id)))) return;
      after_removal('truncate_before', node);
      await refetch({ header: true, moves: true });
    },
    toggle_tag: async (node: MoveNode, tag_id: string) => {
      const has = node.tags.some((tag) => tag.id === tag_id);
      await run(() => (has ? game_document.remove_tag(game_id, node.id, tag_id) : game_document.add_tag(game_id, node.id, tag_id)));
      await refetch();
    },
    merge: async (pgn: string, anchor: string | null) => {
      game_notice('merge', t('game.merging'), 'info', 60_000);
      const answer = await run(() => game_document.merge_pgn(game_id, pgn, anchor));
      if (!answer) return;
      await refetch({ header: true, moves: true });
      game_notice('merge', answer.adoptedHeaders ? t('game.mergeOkAdopted', { created: answer.created }) : t('game.mergeOk', { created: answer.created, updated: answer.updated }));
    },
  };
}

export type NodeActions = ReturnType<typeof useNodeActions>;
