// "Vachier-Lagrave, Maxime" → "Vachier-Lagrave, M."; a name without a comma stays whole.
const initials_only = /^(\p{L}\.)+$/u;

function initial(word: string): string {
  if (initials_only.test(word)) return word;
  return word
    .split('-')
    .map((part) => (part === '' ? '' : `${[...part][0]}.`))
    .join('-');
}

export function short_name(name: string): string {
  const spaced = name.replace(/\s+/g, ' ').trim();
  const comma = spaced.indexOf(',');
  if (comma < 0) return spaced;
  const surname = spaced.slice(0, comma).trim();
  const given = spaced.slice(comma + 1).trim().split(' ').filter(Boolean);
  return given.length === 0 ? surname : `${surname}, ${given.map(initial).join(' ')}`;
}
