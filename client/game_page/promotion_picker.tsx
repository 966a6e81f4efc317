import { useTranslation } from 'react-i18next';

const PIECES = [
  ['q', '♛'],
  ['r', '♜'],
  ['b', '♝'],
  ['n', '♞'],
] as const;

// The piece a pawn becomes; closing it puts the pawn back.
export function PromotionPicker({ color, on_choose }: { color: 'white' | 'black'; on_choose: (piece: string | null) => void }) {
  const { t } = useTranslation();
  return (
    <div className={`promotion-picker ${color}`} role="dialog" aria-label={t('board.promotion')}>
      {PIECES.map(([letter, glyph]) => (
        <button key={letter} type="button" aria-label={t(`board.piece_${letter}`)} onClick={() => on_choose(letter)}>
          {glyph}
        </button>
      ))}
      <button type="button" className="link-button" onClick={() => on_choose(null)}>
        {t('common.cancel')}
      </button>
    </div>
  );
}
