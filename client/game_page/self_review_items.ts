// The self-review checklist: sections in order, each item a text answer unless it offers choices.
export interface ReviewItem {
  id: string;
  hint?: boolean;
  choice?: string[];
  multiple?: string[];
}

export const REVIEW_SECTIONS: { id: string; items: ReviewItem[] }[] = [
  { id: 'method', items: [{ id: 'noEngine', hint: true }, { id: 'thoughts', hint: true }, { id: 'critical', hint: true }] },
  { id: 'general', items: [{ id: 'feeling', choice: ['wellPlayed', 'badlyPlayed', 'upsAndDowns', 'lost'] }, { id: 'errors' }] },
  {
    id: 'opening',
    items: [{ id: 'known' }, { id: 'repertoire', hint: true }, { id: 'pieces' }, { id: 'habit' }, { id: 'rating', choice: ['good', 'dubious', 'bad', 'improvised'] }],
  },
  { id: 'middlegame', items: [{ id: 'plan' }, { id: 'planChange' }, { id: 'tactics' }, { id: 'learned' }] },
  { id: 'endgame', items: [{ id: 'recognized', hint: true }, { id: 'plan' }, { id: 'activity', choice: ['active', 'passive'] }, { id: 'comfortable' }] },
  {
    id: 'time',
    items: [{ id: 'trouble', hint: true }, { id: 'nonCritical' }, { id: 'fastImportant' }, { id: 'nerves' }, { id: 'afterError' }, { id: 'winning' }, { id: 'keyMove' }],
  },
  { id: 'engine', items: [{ id: 'compare', hint: true }, { id: 'recurring' }, { id: 'exercises', hint: true }] },
  { id: 'reflection', items: [{ id: 'didWell' }, { id: 'different' }, { id: 'lessons', hint: true }] },
  {
    id: 'plan',
    items: [
      { id: 'areas', hint: true, multiple: ['tactics', 'typicalPlans', 'myOpening', 'basicEndgames', 'timeManagement', 'emotionalControl'] },
      { id: 'commitment' },
    ],
  },
  { id: 'questions', items: [{ id: 'coach', hint: true }] },
];

// Answers are keyed by section and item, since "plan" names both a section's item and a section.
export const answer_key = (section: string, item: string) => `${section}.${item}`;

export const REVIEW_TOTAL = REVIEW_SECTIONS.reduce((n, section) => n + section.items.length, 0);
