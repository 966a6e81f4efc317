import { useTranslation } from 'react-i18next';
import { save_file } from '../files/save_file';
import { open_external } from '../page/open_external';
import { useBoardLook } from '../board/use_board_look';
import { board_png } from './board_image';
import { ContextMenu, MenuItem } from './context_menu';

interface Props {
  x: number;
  y: number;
  fen: string;
  orientation: 'white' | 'black';
  file_name: string;
  on_flip: () => void;
  on_close: () => void;
  notify: (text: string, tone?: 'info' | 'error') => void;
}

export const lichess_analysis_url = (fen: string) => `https://lichess.org/analysis/${fen.trim().replace(/ /g, '_')}`;

// Shift + right click on the board: the position as text or picture, the board's side, Lichess.
export function BoardMenu({ x, y, fen, orientation, file_name, on_flip, on_close, notify }: Props) {
  const { t } = useTranslation();
  const look = useBoardLook();
  const act = (work: () => Promise<unknown> | void) => () => {
    on_close();
    Promise.resolve(work()).catch((error: Error) => notify(error.message, 'error'));
  };
  return (
    <ContextMenu x={x} y={y} label={t('board.menu')} on_close={on_close}>
      <MenuItem
        on_click={act(async () => {
          await navigator.clipboard.writeText(fen);
          notify(t('board.fenCopied'));
        })}
      >
        {t('board.copyFen')}
      </MenuItem>
      <MenuItem
        on_click={act(async () => {
          // Handed over as a promise, so the click still counts as the user's while the picture is drawn.
          await navigator.clipboard.write([new ClipboardItem({ 'image/png': board_png(fen, orientation, look) })]);
          notify(t('board.imageCopied'));
        })}
      >
        {t('board.copyImage')}
      </MenuItem>
      <MenuItem
        on_click={act(async () => {
          // Like every saved file: through the shell on the desktop, a browser download elsewhere.
          await save_file(await board_png(fen, orientation, look), `${file_name}.png`);
        })}
      >
        {t('board.downloadImage')}
      </MenuItem>
      <MenuItem on_click={act(on_flip)}>{t('board.flip')}</MenuItem>
      <MenuItem on_click={act(() => open_external(lichess_analysis_url(fen)))}>{t('board.lichess')}</MenuItem>
    </ContextMenu>
  );
}
