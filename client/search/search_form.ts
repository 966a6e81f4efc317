// The game search form: its defaults, what may be searched, the query sent and the state kept for the session.

export type SearchColor = 'any' | 'white' | 'black';
export type SearchResult = '' | '1-0' | '1/2-1/2' | '0-1';

export interface GameSearchForm {
  player: string;
  opponent: string;
  color: SearchColor;
  result: SearchResult;
  yearFrom: string;
  yearTo: string;
  event: string;
  eco: string;
  annotated: boolean;
  scope: 'mine' | 'all';
}

export interface SearchState {
  form: GameSearchForm;
  applied: GameSearchForm | null;
}

export const PAGE_SIZE = 50;

export const EMPTY_FORM: GameSearchForm = {
  player: '',
  opponent: '',
  color: 'any',
  result: '',
  yearFrom: '',
  yearTo: '',
  event: '',
  eco: '',
  annotated: false,
  scope: 'mine',
};

// Typed years keep only digits, four at most; an ECO code is upper-cased and three characters at most.
export const year_input = (text: string) => text.replace(/\D/g, '').slice(0, 4);
export const eco_input = (text: string) => text.toUpperCase().slice(0, 3);

// "Include reference" alone narrows nothing, so it does not count.
export function can_search(form: GameSearchForm): boolean {
  const texts = [form.player, form.opponent, form.event, form.eco, form.result, form.yearFrom, form.yearTo];
  return texts.some((text) => text.trim() !== '') || form.annotated;
}

// Empty texts, false and the colour "any" are left out; true is sent as "1".
export function search_query(form: GameSearchForm, page: number): string {
  const params = new URLSearchParams();
  for (const [key, value] of Object.entries(form) as [keyof GameSearchForm, GameSearchForm[keyof GameSearchForm]][]) {
    if (value === false || (key === 'color' && value === 'any') || (typeof value === 'string' && value.trim() === '')) continue;
    params.set(key, value === true ? '1' : value.trim());
  }
  params.set('page', String(page));
  params.set('limit', String(PAGE_SIZE));
  return params.toString();
}

export const page_count = (total: number) => Math.max(1, Math.ceil(total / PAGE_SIZE));

const CHOICES: { [K in keyof GameSearchForm]?: readonly GameSearchForm[K][] } = {
  color: ['any', 'white', 'black'],
  result: ['', '1-0', '1/2-1/2', '0-1'],
  scope: ['mine', 'all'],
};

// Stored fields of the wrong kind or missing take the defaults; anything unreadable is no stored form.
function read_form(value: unknown): GameSearchForm | null {
  if (typeof value !== 'object' || value === null) return null;
  const stored = value as Record<string, unknown>;
  const form = { ...EMPTY_FORM } as Record<string, unknown>;
  for (const [key, fallback] of Object.entries(EMPTY_FORM)) {
    const v = stored[key];
    const choices = CHOICES[key as keyof GameSearchForm] as readonly unknown[] | undefined;
    if (typeof v !== typeof fallback || (choices && !choices.includes(v))) continue;
    form[key] = key === 'yearFrom' || key === 'yearTo' ? year_input(v as string) : key === 'eco' ? eco_input(v as string) : v;
  }
  return form as unknown as GameSearchForm;
}

export function parse_search_state(text: string | null): SearchState {
  try {
    const stored = JSON.parse(text ?? 'null') as unknown;
    if (typeof stored !== 'object' || stored === null) throw new Error('no state');
    const { form, applied } = stored as Record<string, unknown>;
    const applied_form = read_form(applied);
    return { form: read_form(form) ?? EMPTY_FORM, applied: applied_form && can_search(applied_form) ? applied_form : null };
  } catch {
    return { form: EMPTY_FORM, applied: null };
  }
}
