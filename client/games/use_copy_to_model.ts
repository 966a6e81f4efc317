import { useMutation } from '@tanstack/react-query';
import type { TFunction } from 'i18next';
import { useTranslation } from 'react-i18next';
import { useFailureText } from '../collections/use_collections';
import { games, type SaveToModelAnswer } from '../endpoints/games';

export const saved_to_model_text = (t: TFunction, answer: SaveToModelAnswer) =>
  t(answer.already ? 'game.saveToModelAlready' : answer.created ? 'game.saveToModelCreated' : 'game.saveToModelSaved', { name: answer.targetName });

// A repertoire's game copied into its model games, which the first copy creates for an admin.
export function useCopyToModel(report: (message: string, failed: boolean) => void) {
  const { t } = useTranslation();
  const failure_text = useFailureText();
  return useMutation({
    mutationFn: (game_id: string) => games.save_to_model(game_id),
    onSuccess: (answer) => report(saved_to_model_text(t, answer), false),
    onError: (error) => report(failure_text(error), true),
  });
}
