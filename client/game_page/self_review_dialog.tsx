import { useQuery } from '@tanstack/react-query';
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Modal } from '../ui/modal';
import { game_document, type SelfReview, type SelfReviewAnswer } from '../endpoints/game_document';
import { answer_key, REVIEW_SECTIONS, REVIEW_TOTAL, type ReviewItem } from './self_review_items';

const SAVE_DELAY_MS = 800;
type Status = 'idle' | 'saving' | 'saved' | 'error';

// Drops empty members so the stored record carries only what was answered.
function cleaned(answer: SelfReviewAnswer): SelfReviewAnswer | null {
  const out: SelfReviewAnswer = {};
  if (answer.text?.trim()) out.text = answer.text;
  if (answer.done) out.done = true;
  if (answer.choice) out.choice = answer.choice;
  if (answer.choices?.length) out.choices = answer.choices;
  return Object.keys(out).length ? out : null;
}

// The player's checklist after a game, saved 800 ms after the last change.
export function SelfReviewDialog({ game_id, on_close }: { game_id: string; on_close: () => void }) {
  const { t } = useTranslation();
  const stored = useQuery({ queryKey: ['self-review', game_id], queryFn: () => game_document.self_review(game_id), staleTime: 0 });
  return (
    <Modal title={t('selfReview.title')} on_close={on_close} wide>
      {stored.data ? (
        <Checklist game_id={game_id} initial={stored.data} />
      ) : stored.error ? (
        <p className="form-error" role="alert">
          {t('selfReview.loadError')}
        </p>
      ) : (
        <p aria-busy="true">{t('common.loading')}</p>
      )}
      <div className="dialog-actions">
        <button type="button" onClick={on_close}>
          {t('common.close')}
        </button>
      </div>
    </Modal>
  );
}

function Checklist({ game_id, initial }: { game_id: string; initial: SelfReview }) {
  const { t } = useTranslation();
  const [answers, setAnswers] = useState(initial.answers);
  const [completed, setCompleted] = useState(initial.completedAt !== null);
  const [status, setStatus] = useState<Status>('idle');
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const latest = useRef({ answers, completed });

  const save = () => {
    setStatus('saving');
    game_document
      .save_self_review(game_id, latest.current.answers, latest.current.completed)
      .then(() => setStatus('saved'))
      .catch(() => setStatus('error'));
  };
  // Leaving with a change still waiting writes it at once.
  useEffect(
    () => () => {
      if (timer.current === undefined) return;
      clearTimeout(timer.current);
      void game_document.save_self_review(game_id, latest.current.answers, latest.current.completed).catch(() => undefined);
    },
    [game_id],
  );

  function change(next_answers: SelfReview['answers'], next_completed = completed) {
    setAnswers(next_answers);
    setCompleted(next_completed);
    latest.current = { answers: next_answers, completed: next_completed };
    clearTimeout(timer.current);
    timer.current = setTimeout(() => {
      timer.current = undefined;
      save();
    }, SAVE_DELAY_MS);
  }
  function update(key: string, patch: SelfReviewAnswer) {
    const next = { ...answers };
    const answer = cleaned({ ...answers[key], ...patch });
    if (answer) next[key] = answer;
    else delete next[key];
    change(next);
  }
  const done = Object.values(answers).filter((a) => a.done).length;

  return (
    <div className="self-review">
      <p className="review-status">
        <span>{t('selfReview.progress', { done, total: REVIEW_TOTAL })}</span>
        <span role="status">{status === 'saving' ? t('selfReview.saving') : status === 'saved' ? t('selfReview.saved') : status === 'error' ? t('selfReview.saveError') : ''}</span>
        <button type="button" onClick={() => change(answers, !completed)}>
          {completed ? t('selfReview.reopen') : t('selfReview.markCompleted')}
        </button>
      </p>
      {REVIEW_SECTIONS.map((section) => (
        <section key={section.id}>
          <h3>{t(`selfReview.sections.${section.id}`)}</h3>
          {section.items.map((item) => (
            <ReviewQuestion key={item.id} item={item} answer={answers[answer_key(section.id, item.id)] ?? {}} on_change={(patch) => update(answer_key(section.id, item.id), patch)} />
          ))}
        </section>
      ))}
    </div>
  );
}

function ReviewQuestion({ item, answer, on_change }: { item: ReviewItem; answer: SelfReviewAnswer; on_change: (patch: SelfReviewAnswer) => void }) {
  const { t } = useTranslation();
  const question = t(`selfReview.items.${item.id}.q`);
  return (
    <div className={`review-item${answer.done ? ' done' : ''}`}>
      <label className="review-question">
        <input type="checkbox" checked={!!answer.done} onChange={(event) => on_change({ done: event.target.checked })} />
        {question}
      </label>
      {item.hint && <p className="hint">{t(`selfReview.items.${item.id}.h`)}</p>}
      {item.choice && (
        <div className="review-choices" role="radiogroup" aria-label={question}>
          {item.choice.map((choice) => (
            <label key={choice}>
              <input type="radio" checked={answer.choice === choice} onChange={() => on_change({ choice })} />
              {t(`selfReview.choices.${choice}`)}
            </label>
          ))}
        </div>
      )}
      {item.multiple && (
        <div className="review-choices" role="group" aria-label={question}>
          {item.multiple.map((choice) => (
            <label key={choice}>
              <input
                type="checkbox"
                checked={answer.choices?.includes(choice) ?? false}
                onChange={(event) => on_change({ choices: event.target.checked ? [...(answer.choices ?? []), choice] : (answer.choices ?? []).filter((c) => c !== choice) })}
              />
              {t(`selfReview.choices.${choice}`)}
            </label>
          ))}
        </div>
      )}
      {!item.choice && !item.multiple && <textarea rows={2} value={answer.text ?? ''} onChange={(event) => on_change({ text: event.target.value })} aria-label={question} />}
    </div>
  );
}
