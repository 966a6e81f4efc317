import { build_positions, type CatalogueSource, type PracticePosition } from './practice_catalogue';
import { texts_language, type ThemeTexts } from './practice_list';

// Both files live with the program's other content and are fetched only when /play opens.
const text_files = import.meta.glob<{ default: ThemeTexts }>('../../../assets/content/practice/texts/*.json');

let positions: Promise<PracticePosition[]> | null = null;

// Built once; a failed load is tried again next time.
export function load_positions(): Promise<PracticePosition[]> {
  positions ??= import('../../../assets/content/practice/catalogue.json').then((file) => build_positions(file.default as unknown as CatalogueSource));
  positions.catch(() => (positions = null));
  return positions;
}

export async function load_texts(ui_language: string): Promise<ThemeTexts> {
  const file = text_files[`../../../assets/content/practice/texts/${texts_language(ui_language)}.json`];
  return file ? (await file()).default : {};
}
