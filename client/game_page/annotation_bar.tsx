import { useTranslation } from 'react-i18next';
import { EVAL_GROUPS, nag_glyph, OTHER_SYMBOLS, QUALITY_NAGS, split_nags } from '../chess/nags';
import type { MoveNode } from '../game/game_types';
import type { NodeActions } from './use_node_actions';

interface Props {
  node: MoveNode | null;
  can_edit: boolean;
  repeat_as_variation: boolean;
  on_repeat_toggle: () => void;
  on_comment: () => void;
  on_clock: () => void;
  actions: NodeActions;
}

// The editing tools for the current move: quality toggles, evaluation pickers, other symbols, comment and clock.
export function AnnotationBar({ node, can_edit, repeat_as_variation, on_repeat_toggle, on_comment, on_clock, actions }: Props) {
  const { t } = useTranslation();
  if (!can_edit) return null;
  const { quality, evaluation } = split_nags(node?.nag ?? null, node?.nag2 ?? null);
  const nag_name = (nag: number) => t(`annotation.nag_${nag}`, { defaultValue: nag_glyph(nag) });
  const disabled = node === null;
  return (
    <div className="annotation-bar" role="toolbar" aria-label={t('annotation.toolbar')}>
      {QUALITY_NAGS.map((nag) => (
        <button
          key={nag}
          type="button"
          className="nag-button"
          aria-pressed={quality === nag}
          title={nag_name(nag)}
          disabled={disabled}
          onClick={() => node && actions.toggle_nag(node, nag)}
        >
          {nag_glyph(nag)}
        </button>
      ))}
      {EVAL_GROUPS.map((group) => (
        <select
          key={group.key}
          className="nag-select"
          aria-label={t(`annotation.${group.key}`)}
          title={t(`annotation.${group.key}`)}
          disabled={disabled}
          value={evaluation !== null && group.nags.includes(evaluation) ? String(evaluation) : ''}
          onChange={(event) => node && actions.toggle_nag(node, Number(event.target.value || evaluation))}
        >
          <option value="">{nag_glyph(group.default)}…</option>
          {group.nags.map((nag) => (
            <option key={nag} value={nag}>
              {nag_glyph(nag)} {nag_name(nag)}
            </option>
          ))}
        </select>
      ))}
      <select
        className="nag-select"
        aria-label={t('annotation.symbols')}
        title={t('annotation.symbols')}
        disabled={disabled}
        value={node?.cbAnnotations?.nag3 ? String(node.cbAnnotations.nag3) : ''}
        onChange={(event) => node && actions.set_symbol(node, event.target.value ? Number(event.target.value) : null)}
      >
        <option value="">{t('annotation.symbols')}</option>
        {OTHER_SYMBOLS.map((nag) => (
          <option key={nag} value={nag}>
            {nag_glyph(nag) || `$${nag}`} {nag_name(nag)}
          </option>
        ))}
      </select>
      <button type="button" onClick={on_comment} title={t('annotation.dialogTitle')}>
        {t('annotation.comment')}
      </button>
      <button type="button" onClick={on_clock} disabled={disabled} title={t('clockEdit.addTitle')}>
        {t('annotation.clock')}
      </button>
      <button
        type="button"
        className="repeat-toggle"
        aria-pressed={repeat_as_variation}
        title={t(repeat_as_variation ? 'game.repeatVariationOn' : 'game.repeatVariationOff')}
        onClick={on_repeat_toggle}
      >
        {t('game.repeatVariation')}
      </button>
    </div>
  );
}
