import { Loader, Text } from '@mantine/core';
import { useTranslation } from 'react-i18next';
import { Navigate, useLocation, useParams, useSearchParams } from 'react-router';
import { useBreadcrumbs } from '../app/frame/breadcrumbs';
import { useScreenTitle } from '../app/use_screen_title';
import type { ExerciseCategory } from '../endpoints/collections';
import { ExerciseSession } from './exercise_session';
import { useExerciseCollection } from './exercise_queries';
import { useToday, useTrainingMap } from './use_training';
import '../game_page/game_page.css';
import './drill.css';
import './exercise.css';

// The exercise session of one collection; a collection of another category goes to its own route.
export default function ExerciseSessionScreen({ category }: { category: ExerciseCategory }) {
  const { id = '' } = useParams();
  const { t } = useTranslation();
  const location = useLocation();
  const [params] = useSearchParams();
  const { collection, rows } = useExerciseCollection(id);
  const map = useTrainingMap(id, id !== '');
  const today = useToday();
  const name = collection.data?.name;
  useScreenTitle(name ?? t('screens.exercises'));
  useBreadcrumbs([{ label: t('screens.training'), to: '/training' }, { label: name ?? t('screens.exercises') }]);

  if (id === '') {
    return (
      <Text p="md" role="alert">
        {t('endgames.missingId')}
      </Text>
    );
  }
  if (collection.isError || rows.isError || map.isError) {
    return (
      <Text p="md" role="alert">
        {t('common.unknownError')}
      </Text>
    );
  }
  if (!collection.data || !rows.data || !map.data || today.isPending) return <Loader m="md" data-state="loading" />;
  const stored = collection.data.category;
  if (stored && stored !== category) return <Navigate to={`/training/${stored}/${encodeURIComponent(id)}${location.search}`} replace />;
  const goal = today.data?.byCategory[category];
  return (
    <ExerciseSession
      key={location.pathname + location.search}
      collection={collection.data}
      category={category}
      rows={rows.data}
      map={map.data}
      goal_left={goal ? goal.goal - goal.count : null}
      game={params.get('game')}
      test={params.get('test') === '1'}
      from={params.get('from')}
    />
  );
}
