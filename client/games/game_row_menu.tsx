import { useCallback, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { GameRow } from '../endpoints/games';
import { useDismissOnOutsideClick } from '../collections/use_dismiss';

export type GameAction = 'header' | 'move' | 'copy' | 'delete';

// Actions on one game; a reader may still copy it into a collection of their own.
export function GameRowMenu({ game, editor, on_action }: { game: GameRow; editor: boolean; on_action: (action: GameAction) => void }) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const close_menu = useCallback(() => setOpen(false), []);
  const root = useDismissOnOutsideClick<HTMLDivElement>(open, close_menu);

  const items: [GameAction, string][] = editor
    ? [
        ['header', 'gameHeader.headerTitle'],
        ['move', 'bulk.moveTitle'],
        ['copy', 'bulk.copyTitle'],
        ['delete', 'collection.markDeleted'],
      ]
    : [['copy', 'bulk.copyTitle']];

  return (
    <div className="row-menu" ref={root}>
      <button
        type="button"
        className="menu-button"
        aria-haspopup="menu"
        aria-expanded={open}
        aria-label={t('collection.gameMenu', { white: game.white, black: game.black })}
        onClick={() => setOpen(!open)}
      >
        ⋯
      </button>
      {open && (
        <div role="menu" className="menu">
          {items.map(([action, label]) => (
            <button
              key={action}
              type="button"
              role="menuitem"
              onClick={() => {
                setOpen(false);
                on_action(action);
              }}
            >
              {t(label)}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
