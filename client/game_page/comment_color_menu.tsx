import { useTranslation } from 'react-i18next';
import { COMMENT_COLORS } from '../game/move_display';
import { ContextMenu, MenuItem } from './context_menu';

// The colour of one comment slot; "Default" removes it.
export function CommentColorMenu({ x, y, on_pick, on_close }: { x: number; y: number; on_pick: (color: string | null) => void; on_close: () => void }) {
  const { t } = useTranslation();
  const pick = (color: string | null) => () => {
    on_close();
    on_pick(color);
  };
  return (
    <ContextMenu x={x} y={y} label={t('commentColor.title')} on_close={on_close}>
      {Object.entries(COMMENT_COLORS).map(([name, color]) => (
        <MenuItem key={name} on_click={pick(color)}>
          <span className="tag-dot" style={{ background: color }} /> {t(`commentColor.${name}`)}
        </MenuItem>
      ))}
      <MenuItem on_click={pick(null)}>{t('commentColor.auto')}</MenuItem>
    </ContextMenu>
  );
}
