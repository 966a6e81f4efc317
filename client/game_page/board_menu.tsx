import { IconArrowsUpDown, IconCopy, IconDownload, IconExternalLink, IconPhoto, IconTarget } from '@tabler/icons-react';
import type { TFunction } from 'i18next';
import type { ContextMenuItem } from '../app/frame/context_menu_host';
import { save_file } from '../files/save_file';
import type { BoardLook } from '../board/board_look';
import { open_external } from '../page/open_external';
import { board_png } from './board_image';
import { failure_text, game_notice } from './game_notice';

interface BoardMenu {
  fen: string;
  orientation: 'white' | 'black';
  file_name: string;
  on_flip: () => void;
  on_exercise: () => void;
  look: BoardLook;
}

export const lichess_analysis_url = (fen: string) => `https://lichess.org/analysis/${fen.trim().replace(/ /g, '_')}`;

const acting = (work: () => Promise<unknown> | void) => () => {
  Promise.resolve()
    .then(work)
    .catch((error: unknown) => game_notice('board', failure_text(error), 'error'));
};

// Shift + right click on the board: the position as text or picture, the board's side, Lichess.
export function board_menu_items(t: TFunction, { fen, orientation, file_name, on_flip, on_exercise, look }: BoardMenu): ContextMenuItem[] {
  const picture = () => board_png(fen, orientation, look);
  return [
    {
      label: t('board.copyFen'),
      icon: <IconCopy size={16} />,
      on_click: acting(async () => {
        await navigator.clipboard.writeText(fen);
        game_notice('board', t('board.fenCopied'));
      }),
    },
    {
      label: t('board.copyImage'),
      icon: <IconPhoto size={16} />,
      on_click: acting(async () => {
        // Handed over as a promise, so the click still counts as the user's while the picture is drawn.
        await navigator.clipboard.write([new ClipboardItem({ 'image/png': picture() })]);
        game_notice('board', t('board.imageCopied'));
      }),
    },
    // Like every saved file: through the shell on the desktop, a browser download elsewhere.
    { label: t('board.downloadImage'), icon: <IconDownload size={16} />, on_click: acting(async () => save_file(await picture(), `${file_name}.png`)) },
    { label: t('exercise.title'), icon: <IconTarget size={16} />, divider: true, on_click: on_exercise },
    { label: t('board.flip'), icon: <IconArrowsUpDown size={16} />, shortcut: 'Ctrl+F', divider: true, on_click: on_flip },
    { label: t('board.lichess'), icon: <IconExternalLink size={16} />, on_click: acting(() => open_external(lichess_analysis_url(fen))) },
  ];
}
