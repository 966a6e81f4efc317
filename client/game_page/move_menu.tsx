import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { MoveNode, MoveTag } from '../game/game_types';
import { ContextMenu, MenuItem } from './context_menu';
import type { NodeActions } from './use_node_actions';

interface Props {
  node: MoveNode;
  x: number;
  y: number;
  can_edit: boolean;
  tags: MoveTag[];
  actions: NodeActions;
  on_comment: () => void;
  on_clock: () => void;
  on_replace: () => void;
  on_close: () => void;
}

type Confirm = 'truncate' | 'truncate_before' | 'delete_from';

// A move's menu; the three removals ask once more before they act.
export function MoveMenu({ node, x, y, can_edit, tags, actions, on_comment, on_clock, on_replace, on_close }: Props) {
  const { t } = useTranslation();
  const [confirm, setConfirm] = useState<Confirm | null>(null);
  const act = (work: () => unknown) => () => {
    on_close();
    void work();
  };
  if (confirm) {
    return (
      <ContextMenu x={x} y={y} label={t('annotation.confirmTitle')} on_close={on_close}>
        <p className="menu-question">{t(`annotation.confirm_${confirm}`)}</p>
        <MenuItem on_click={act(() => actions[confirm](node))}>{t('annotation.confirmYes')}</MenuItem>
        <MenuItem on_click={on_close}>{t('common.cancel')}</MenuItem>
      </ContextMenu>
    );
  }
  const has_clock = node.cbAnnotations?.clk !== undefined;
  return (
    <ContextMenu x={x} y={y} label={t('annotation.moveMenu')} on_close={on_close}>
      <MenuItem disabled={!can_edit} on_click={act(on_comment)}>
        {t('annotation.editComment')}
      </MenuItem>
      <MenuItem disabled={!can_edit || node.orderIndex === 0} on_click={act(() => actions.promote(node))} title={node.orderIndex === 0 ? t('annotation.promoteAlreadyMain') : undefined}>
        {t('annotation.promote')}
      </MenuItem>
      <MenuItem disabled={!can_edit} on_click={act(on_replace)} title={t('annotation.replaceHint')}>
        {t('annotation.replace')}
      </MenuItem>
      <MenuItem disabled={!can_edit} on_click={() => setConfirm('truncate')}>
        {t('annotation.truncate')}
      </MenuItem>
      <MenuItem disabled={!can_edit} on_click={() => setConfirm('truncate_before')}>
        {t('annotation.truncateBefore')}
      </MenuItem>
      <MenuItem disabled={!can_edit} on_click={() => setConfirm('delete_from')}>
        {t('annotation.deleteFrom')}
      </MenuItem>
      <MenuItem disabled={!can_edit} on_click={act(on_clock)}>
        {t(has_clock ? 'clockEdit.editTitle' : 'clockEdit.addTitle')}
      </MenuItem>
      {can_edit && tags.length > 0 && (
        <div className="menu-tags" role="group" aria-label={t('annotation.moveTags')}>
          {tags.map((tag) => (
            <MenuItem key={tag.id} on_click={act(() => actions.toggle_tag(node, tag.id))}>
              <span className="tag-dot" style={{ background: tag.color }} /> {tag.name}
              {node.tags.some((own) => own.id === tag.id) ? ' ✓' : ''}
            </MenuItem>
          ))}
        </div>
      )}
    </ContextMenu>
  );
}
