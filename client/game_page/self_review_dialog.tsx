import { useQuery } from '@tanstack/react-query';
import { Alert, Button, Checkbox, Group, Loader, Radio, Stack, Text, Textarea, Title } from '@mantine/core';
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Modal } from '../ui/modal';
import { CloseFooter } from '../ui/close_footer';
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
        <Alert color="red" variant="light" role="alert">
          {t('selfReview.loadError')}
        </Alert>
      ) : (
        <Loader size="sm" aria-label={t('common.loading')} />
      )}
      <CloseFooter on_close={on_close} />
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
      <Group className="review-status" gap="md" py="xs">
        <Text fw={500}>{t('selfReview.progress', { done, total: REVIEW_TOTAL })}</Text>
        <Text size="sm" c={status === 'error' ? 'red' : 'dimmed'} role="status">
          {status === 'saving' ? t('selfReview.saving') : status === 'saved' ? t('selfReview.saved') : status === 'error' ? t('selfReview.saveError') : ''}
        </Text>
        <Button variant="light" size="xs" ms="auto" onClick={() => change(answers, !completed)}>
          {completed ? t('selfReview.reopen') : t('selfReview.markCompleted')}
        </Button>
      </Group>
      {REVIEW_SECTIONS.map((section) => (
        <Stack key={section.id} component="section" gap="sm" mb="lg">
          <Title order={3} size="h5">
            {t(`selfReview.sections.${section.id}`)}
          </Title>
          {section.items.map((item) => (
            <ReviewQuestion key={item.id} item={item} answer={answers[answer_key(section.id, item.id)] ?? {}} on_change={(patch) => update(answer_key(section.id, item.id), patch)} />
          ))}
        </Stack>
      ))}
    </div>
  );
}

function ReviewQuestion({ item, answer, on_change }: { item: ReviewItem; answer: SelfReviewAnswer; on_change: (patch: SelfReviewAnswer) => void }) {
  const { t } = useTranslation();
  const question = t(`selfReview.items.${item.id}.q`);
  return (
    <Stack gap={6}>
      <Checkbox
        checked={!!answer.done}
        onChange={(event) => on_change({ done: event.currentTarget.checked })}
        label={question}
        styles={answer.done ? { label: { textDecoration: 'line-through', color: 'var(--mantine-color-dimmed)' } } : undefined}
      />
      {item.hint && (
        <Text size="sm" c="dimmed">
          {t(`selfReview.items.${item.id}.h`)}
        </Text>
      )}
      {item.choice && (
        <Radio.Group value={answer.choice ?? null} onChange={(choice) => on_change({ choice })} aria-label={question}>
          <Group gap="md">
            {item.choice.map((choice) => (
              <Radio key={choice} value={choice} label={t(`selfReview.choices.${choice}`)} />
            ))}
          </Group>
        </Radio.Group>
      )}
      {item.multiple && (
        <Checkbox.Group value={answer.choices ?? []} onChange={(choices) => on_change({ choices })} aria-label={question}>
          <Group gap="md">
            {item.multiple.map((choice) => (
              <Checkbox key={choice} value={choice} label={t(`selfReview.choices.${choice}`)} />
            ))}
          </Group>
        </Checkbox.Group>
      )}
      {!item.choice && !item.multiple && <Textarea autosize minRows={2} value={answer.text ?? ''} onChange={(event) => on_change({ text: event.target.value })} aria-label={question} />}
    </Stack>
  );
}
