import { Button, Collapse, Group, Progress, Radio, Stack, Text, UnstyledButton } from '@mantine/core';
import { IconChevronDown, IconChevronRight } from '@tabler/icons-react';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { move_label } from '../chess/move_numbers';
import type { MoveNode } from '../game/game_types';
import { Modal } from '../ui/modal';

const percent = (done: number, total: number) => (total > 0 ? Math.round((done / total) * 100) : 0);

export interface DrillSetupProps {
  // How far the run to resume got.
  resume: { done: number; total: number } | null;
  options: MoveNode[];
  // Set when the dialog is opened during a run to change where lines start.
  changing: boolean;
  preselected: string | null;
  on_start: (start: string | null) => void;
  on_resume: () => void;
  on_cancel: () => void;
  // The learn line asks the same questions under its own title and buttons.
  learn?: boolean;
}

// "Ready to train": resume where the last run stopped, or start afresh from a chosen move.
export function DrillSetupDialog({ resume, options, changing, preselected, on_start, on_resume, on_cancel, learn = false }: DrillSetupProps) {
  const { t } = useTranslation();
  const [start, setStart] = useState<string>(preselected ?? '');
  const [open, setOpen] = useState(changing || preselected !== null);
  const chosen = options.find((node) => node.id === start);
  const Chevron = open ? IconChevronDown : IconChevronRight;
  return (
    <Modal title={t(changing ? 'training.whichStart' : learn ? 'learn.title' : 'training.readyToTrain')} on_close={on_cancel}>
      <Stack gap="sm">
        {resume && !changing && (
          <Stack gap={4}>
            <Text fw={600}>{t('training.continueWhere')}</Text>
            <Text size="sm">{t('training.linesProgress', { done: resume.done, total: resume.total, pct: percent(resume.done, resume.total) })}</Text>
            <Progress value={percent(resume.done, resume.total)} aria-hidden />
            <Group>
              <Button onClick={on_resume}>{t('training.resumeSession')}</Button>
            </Group>
          </Stack>
        )}
        {options.length > 0 && (
          <Stack gap={4}>
            <UnstyledButton onClick={() => setOpen((value) => !value)} aria-expanded={open}>
              <Group gap={4}>
                <Chevron size={16} />
                <Text fw={600}>{t('training.startPoint')}</Text>
              </Group>
            </UnstyledButton>
            <Collapse in={open}>
              <Radio.Group value={start} onChange={setStart}>
                <Stack gap={4}>
                  <Radio value="" label={t('training.fromStart')} />
                  {options.map((node) => (
                    <Radio key={node.id} value={node.id} label={move_label(node, 'san')} />
                  ))}
                </Stack>
              </Radio.Group>
              <Text size="sm" c="dimmed" mt="xs">
                {t('training.startHint')}
              </Text>
              <Text size="sm" mt="xs">
                {chosen ? t('training.startPreviewMove', { move: move_label(chosen, 'san') }) : t('training.startPreviewRoot')}
              </Text>
            </Collapse>
          </Stack>
        )}
        <Group justify="flex-end" gap="sm" mt="md">
          <Button variant={resume && !changing ? 'default' : 'filled'} onClick={() => on_start(start === '' ? null : start)}>
            {t(resume && !changing ? 'training.startOver' : learn ? 'learn.start' : 'training.startTraining')}
          </Button>
          <Button variant="default" onClick={on_cancel}>
            {t(learn && !changing ? 'training.backToCollection' : 'common.cancel')}
          </Button>
        </Group>
      </Stack>
    </Modal>
  );
}
