// Opening families by ECO range: names in English for every language.
export const ECO_FAMILIES: readonly (readonly [string, string, string])[] = [
  ['A00', 'A00', 'Uncommon openings'],
  ['A01', 'A01', 'Nimzo-Larsen Attack'],
  ['A02', 'A03', 'Bird\'s Opening'],
  ['A04', 'A09', 'Réti Opening'],
  ['A10', 'A39', 'English Opening'],
  ['A40', 'A41', 'Queen\'s Pawn Game'],
  ['A42', 'A42', 'Modern Defence, Averbakh'],
  ['A43', 'A44', 'Old Benoni'],
  ['A45', 'A45', 'Trompowsky / Queen\'s Pawn'],
  ['A46', 'A46', 'Torre / London (…Nf6)'],
  ['A47', 'A47', 'Queen\'s Indian (2.Nf3 b6)'],
  ['A48', 'A49', 'King\'s Indian without c4'],
  ['A50', 'A50', 'Queen\'s Pawn Game'],
  ['A51', 'A52', 'Budapest Gambit'],
  ['A53', 'A55', 'Old Indian Defence'],
  ['A56', 'A56', 'Benoni Defence'],
  ['A57', 'A59', 'Benko Gambit'],
  ['A60', 'A79', 'Modern Benoni'],
  ['A80', 'A99', 'Dutch Defence'],
  ['B00', 'B00', 'Uncommon King\'s Pawn'],
  ['B01', 'B01', 'Scandinavian Defence'],
  ['B02', 'B05', 'Alekhine\'s Defence'],
  ['B06', 'B06', 'Modern Defence'],
  ['B07', 'B09', 'Pirc Defence'],
  ['B10', 'B19', 'Caro-Kann Defence'],
  ['B20', 'B20', 'Sicilian, sidelines'],
  ['B21', 'B21', 'Sicilian, Smith-Morra / Grand Prix'],
  ['B22', 'B22', 'Sicilian, Alapin'],
  ['B23', 'B26', 'Sicilian, Closed'],
  ['B27', 'B29', 'Sicilian, 2.Nf3 sidelines'],
  ['B30', 'B31', 'Sicilian, Rossolimo'],
  ['B32', 'B32', 'Sicilian, Kalashnikov / Löwenthal'],
  ['B33', 'B33', 'Sicilian, Sveshnikov'],
  ['B34', 'B39', 'Sicilian, Accelerated Dragon'],
  ['B40', 'B40', 'Sicilian, 2…e6'],
  ['B41', 'B43', 'Sicilian, Kan'],
  ['B44', 'B49', 'Sicilian, Taimanov'],
  ['B50', 'B50', 'Sicilian, 2…d6'],
  ['B51', 'B52', 'Sicilian, Moscow'],
  ['B53', 'B59', 'Sicilian, Classical'],
  ['B60', 'B69', 'Sicilian, Richter-Rauzer'],
  ['B70', 'B79', 'Sicilian, Dragon'],
  ['B80', 'B89', 'Sicilian, Scheveningen'],
  ['B90', 'B99', 'Sicilian, Najdorf'],
  ['C00', 'C01', 'French Defence'],
  ['C02', 'C02', 'French, Advance'],
  ['C03', 'C09', 'French, Tarrasch'],
  ['C10', 'C14', 'French, Classical / Rubinstein'],
  ['C15', 'C19', 'French, Winawer'],
  ['C20', 'C20', 'King\'s Pawn Game'],
  ['C21', 'C22', 'Centre Game / Danish'],
  ['C23', 'C24', 'Bishop\'s Opening'],
  ['C25', 'C29', 'Vienna Game'],
  ['C30', 'C39', 'King\'s Gambit'],
  ['C40', 'C40', 'King\'s Knight sidelines'],
  ['C41', 'C41', 'Philidor Defence'],
  ['C42', 'C43', 'Petroff Defence'],
  ['C44', 'C45', 'Scotch Game'],
  ['C46', 'C46', 'Three Knights'],
  ['C47', 'C49', 'Four Knights'],
  ['C50', 'C50', 'Italian, Giuoco Pianissimo'],
  ['C51', 'C52', 'Evans Gambit'],
  ['C53', 'C54', 'Italian, Giuoco Piano'],
  ['C55', 'C59', 'Two Knights Defence'],
  ['C60', 'C64', 'Ruy Lopez, sidelines'],
  ['C65', 'C67', 'Ruy Lopez, Berlin'],
  ['C68', 'C69', 'Ruy Lopez, Exchange'],
  ['C70', 'C79', 'Ruy Lopez, 4.Ba4'],
  ['C80', 'C83', 'Ruy Lopez, Open'],
  ['C84', 'C88', 'Ruy Lopez, Closed'],
  ['C89', 'C89', 'Ruy Lopez, Marshall'],
  ['C90', 'C99', 'Ruy Lopez, Closed main lines'],
  ['D00', 'D01', 'Queen\'s Pawn / Veresov'],
  ['D02', 'D02', 'London System'],
  ['D03', 'D03', 'Torre Attack'],
  ['D04', 'D05', 'Colle System'],
  ['D06', 'D06', 'Queen\'s Gambit'],
  ['D07', 'D07', 'Chigorin Defence'],
  ['D08', 'D09', 'Albin Countergambit'],
  ['D10', 'D19', 'Slav Defence'],
  ['D20', 'D29', 'Queen\'s Gambit Accepted'],
  ['D30', 'D31', 'Queen\'s Gambit Declined'],
  ['D32', 'D34', 'Tarrasch Defence'],
  ['D35', 'D36', 'QGD, Exchange'],
  ['D37', 'D39', 'QGD, 4.Bf4 / Ragozin'],
  ['D40', 'D42', 'Semi-Tarrasch'],
  ['D43', 'D49', 'Semi-Slav'],
  ['D50', 'D69', 'QGD, Orthodox'],
  ['D70', 'D79', 'Neo-Grünfeld'],
  ['D80', 'D99', 'Grünfeld Defence'],
  ['E00', 'E00', 'Queen\'s Pawn, 3.g3'],
  ['E01', 'E09', 'Catalan'],
  ['E10', 'E10', 'Queen\'s Pawn, 3.Nf3'],
  ['E11', 'E11', 'Bogo-Indian'],
  ['E12', 'E19', 'Queen\'s Indian'],
  ['E20', 'E59', 'Nimzo-Indian'],
  ['E60', 'E69', 'King\'s Indian, Fianchetto'],
  ['E70', 'E79', 'King\'s Indian, Four Pawns / Averbakh'],
  ['E80', 'E89', 'King\'s Indian, Sämisch'],
  ['E90', 'E99', 'King\'s Indian, Classical'],
];

export interface EcoFamily {
  key: string;
  name: string;
  range: string;
}

export function eco_family(eco: string): EcoFamily {
  const code = eco.slice(0, 3).toUpperCase();
  const row = ECO_FAMILIES.find(([first, last]) => first <= code && code <= last);
  if (!row) return { key: code, name: code, range: code };
  const [first, last, name] = row;
  return { key: first, name, range: first === last ? first : `${first}–${last}` };
}

export interface FamilyCounts extends EcoFamily {
  games: number;
  wins: number;
  draws: number;
  losses: number;
  oppEloSum: number;
  oppEloN: number;
  topEco: string;
}

// Sums per family, keeping the family's most played code; most games first.
export function group_by_eco_family(rows: { eco: string; games: number; wins: number; draws: number; losses: number; oppEloSum?: number; oppEloN?: number }[]): FamilyCounts[] {
  const families = new Map<string, FamilyCounts & { top: number }>();
  for (const row of rows) {
    const family = eco_family(row.eco);
    const sum = families.get(family.key) ?? { ...family, games: 0, wins: 0, draws: 0, losses: 0, oppEloSum: 0, oppEloN: 0, topEco: row.eco, top: -1 };
    sum.games += row.games;
    sum.wins += row.wins;
    sum.draws += row.draws;
    sum.losses += row.losses;
    sum.oppEloSum += row.oppEloSum ?? 0;
    sum.oppEloN += row.oppEloN ?? 0;
    if (row.games > sum.top) {
      sum.top = row.games;
      sum.topEco = row.eco;
    }
    families.set(family.key, sum);
  }
  return [...families.values()].map(({ top: _, ...family }) => family).sort((a, b) => b.games - a.games);
}
