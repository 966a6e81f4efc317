import { Input, SegmentedControl, Stack, Text } from '@mantine/core';
import { useTranslation } from 'react-i18next';
import { board_look } from '../board/board_look';
import { FIGURINE_FONTS, figurines_on_screen } from '../chess/figurine_sets';
import { san_display } from '../chess/san_display';
import { BOARD_THEMES, FIGURINE_SETS, NOTATIONS, PIECE_SETS, type Notation } from '../preferences/preferences';
import { usePreferences } from '../preferences/preferences_context';
import { BoardSwatch } from './board_swatch';
import { ChoiceGrid } from './choice_grid';

const FIGURINE_SAMPLE = san_display('Nf3 Qxd8 e8=R', 'figurine');

// Board colours and pieces, each choice pictured with the other current choice; how moves are written.
export function BoardPanel() {
  const { t } = useTranslation();
  const [prefs, change] = usePreferences();
  return (
    <Stack gap="lg">
      <Text c="dimmed" size="sm">
        {t('settings.hints.board')}
      </Text>
      <ChoiceGrid
        label={t('settings.boardTheme')}
        value={prefs.boardTheme}
        on_change={(boardTheme) => change({ boardTheme })}
        choices={BOARD_THEMES.map((boardTheme) => ({
          value: boardTheme,
          label: t(`settings.boardThemes.${boardTheme}`),
          preview: <BoardSwatch look={board_look({ boardTheme, pieceSet: prefs.pieceSet })} />,
        }))}
      />
      <ChoiceGrid
        label={t('settings.pieceSet')}
        value={prefs.pieceSet}
        on_change={(pieceSet) => change({ pieceSet })}
        choices={PIECE_SETS.map((pieceSet) => ({
          value: pieceSet,
          label: t(`settings.pieceSets.${pieceSet}`),
          preview: <BoardSwatch look={board_look({ boardTheme: prefs.boardTheme, pieceSet })} />,
        }))}
      />
      <Input.Wrapper label={t('settings.notation')}>
        <div>
          <SegmentedControl
            value={prefs.notation}
            onChange={(notation) => change({ notation: notation as Notation })}
            data={NOTATIONS.map((notation) => ({
              value: notation,
              // The sample is a move as the notation panel writes it, kept left to right.
              label: (
                <>
                  {t(`settings.notations.${notation}`)} (<bdi dir="ltr">{san_display('Nf3', notation)}</bdi>)
                </>
              ),
            }))}
          />
        </div>
      </Input.Wrapper>
      <ChoiceGrid
        label={t('settings.figurineSet')}
        value={prefs.figurineSet}
        on_change={(figurineSet) => change({ figurineSet })}
        choices={FIGURINE_SETS.map((set) => ({
          value: set,
          label: t(`settings.figurineSets.${set}`),
          preview: (
            <Text ta="center" size="lg" dir="ltr" aria-hidden style={{ fontFamily: FIGURINE_FONTS[set] }}>
              {figurines_on_screen(FIGURINE_SAMPLE, set)}
            </Text>
          ),
        }))}
      />
    </Stack>
  );
}
