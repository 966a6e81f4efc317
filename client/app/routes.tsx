import type { QueryClient } from '@tanstack/react-query';
import { lazy } from 'react';
import { Navigate, useParams, type RouteObject } from 'react-router';
import { AppFrame } from './app_frame';
import { RouteErrorPanel } from './error_panel';
import { PlaceholderScreen } from './placeholder_screen';
import { RequireAdmin, RequireUser } from './require_user';
import { RootLayout } from './root_layout';

// Screens load on demand so the first script stays small.
const LoginScreen = lazy(() => import('../accounts/login_screen'));
const RegisterScreen = lazy(() => import('../accounts/register_screen'));
const ForgotPasswordScreen = lazy(() => import('../accounts/forgot_password_screen'));
const ResetPasswordScreen = lazy(() => import('../accounts/reset_password_screen'));
const VerifyEmailScreen = lazy(() => import('../accounts/verify_email_screen'));
const DesktopLoginScreen = lazy(() => import('../accounts/desktop_login_screen'));
const OnboardingScreen = lazy(() => import('./onboarding_screen'));
// The home screen is wanted right after start: its chunk loads at once.
const home_screen = import('../home/home_screen');
const HomeScreen = lazy(() => home_screen);
const CollectionsScreen = lazy(() => import('../collections/collections_screen'));
const CollectionScreen = lazy(() => import('../games/collection_screen'));
const GamesTreeScreen = lazy(() => import('../games_tree/games_tree_screen'));
const GameScreen = lazy(() => import('../game_page/game_screen'));
const SharedGameScreen = lazy(() => import('../game_page/shared_game_screen'));
const OpenPgnScreen = lazy(() => import('../open_pgn/open_pgn_screen'));
const SettingsScreen = lazy(() => import('../settings/settings_screen'));
const ZonesScreen = lazy(() => import('../training/zones_screen'));
const TablesScreen = lazy(() => import('../tables/tables_screen'));
const LineDrillScreen = lazy(() => import('../training/line_drill_screen'));
const LearnLineScreen = lazy(() => import('../training/learn_line_screen'));
const RandomDrillScreen = lazy(() => import('../training/random_drill_screen'));
const StudyScreen = lazy(() => import('../training/study_screen'));
const TasksScreen = lazy(() => import('../training/tasks_screen'));
const ReviewScreen = lazy(() => import('../training/review_screen'));
const ExerciseSessionScreen = lazy(() => import('../training/exercise_session_screen'));
const ArchiveGameScreen = lazy(() => import('./archive/archive_game_screen'));
const PracticeScreen = lazy(() => import('../training/practice/practice_screen'));
const PreparationScreen = lazy(() => import('../players/preparation_screen'));
const PlayersScreen = lazy(() => import('../players/players_screen'));
const PlayerScreen = lazy(() => import('../players/player_screen'));

const soon = (path: string, name: string): RouteObject => ({ path, element: <PlaceholderScreen name={`screens.${name}`} /> });
const redirect = (path: string, to: string): RouteObject => ({ path, element: <Navigate to={to} replace /> });

// The line drill starts afresh for every game.
function LineDrill() {
  const { id } = useParams();
  return <LineDrillScreen key={id} />;
}

function LearnLine() {
  const { id } = useParams();
  return <LearnLineScreen key={id} />;
}

function RandomDrill() {
  const { id } = useParams();
  return <RandomDrillScreen key={id} />;
}

function Study() {
  const { id } = useParams();
  return <StudyScreen key={id} />;
}

const ZONE_REDIRECTS = ['white', 'black', 'models', 'tactics', 'calculation', 'strategy', 'endgames'].map((kind) =>
  redirect(`/training/${kind === 'white' || kind === 'black' ? `${kind}-repertoire` : kind}`, `/training/zones/${kind}`),
);

const PUBLIC_ROUTES: RouteObject[] = [
  { path: '/login', element: <LoginScreen /> },
  { path: '/desktop-login', element: <DesktopLoginScreen /> },
  { path: '/register', element: <RegisterScreen /> },
  // The introduction tour belongs to the phone app.
  redirect('/welcome', '/login'),
  { path: '/forgot-password', element: <ForgotPasswordScreen /> },
  { path: '/reset-password', element: <ResetPasswordScreen /> },
  { path: '/verify-email', element: <VerifyEmailScreen /> },
  soon('/shared/lesson/:token', 'sharedLesson'),
  soon('/shared/video/:token', 'sharedVideo'),
  { path: '/shared/:token', element: <SharedGameScreen /> },
];

const USER_ROUTES: RouteObject[] = [
  soon('/class/:code', 'classJoin'),
  { path: '/', element: <HomeScreen /> },
  { path: '/collections', element: <CollectionsScreen /> },
  { path: '/collections/:id', element: <CollectionScreen /> },
  { path: '/collections/:id/tree', element: <GamesTreeScreen /> },
  { path: '/games/:id', element: <GameScreen /> },
  { path: '/games/:id/debug', element: <PlaceholderScreen name="debugGame.title" /> },
  { path: '/players', element: <PlayersScreen /> },
  { path: '/players/:id', element: <PlayerScreen /> },
  redirect('/search', '/collections?games=1'),
  soon('/training', 'training'),
  soon('/training/goals', 'trainingGoals'),
  soon('/training/packs', 'trainingPacks'),
  { path: '/training/zones', element: <ZonesScreen /> },
  { path: '/training/zones/:kind', element: <ZonesScreen /> },
  ...ZONE_REDIRECTS,
  { path: '/training/random/:id', element: <RandomDrill /> },
  { path: '/training/learn/:id', element: <LearnLine /> },
  { path: '/training/:id', element: <LineDrill /> },
  ...(['endgames', 'tactics', 'calculation', 'strategy'] as const).map((category) => ({ path: `/training/${category}/:id`, element: <ExerciseSessionScreen category={category} /> })),
  { path: '/study/:id', element: <Study /> },
  soon('/coach', 'coach'),
  soon('/students', 'students'),
  soon('/students/collections', 'studentCollections'),
  soon('/students/:userId/progress', 'studentProgress'),
  soon('/assignments', 'assignments'),
  soon('/groups', 'groups'),
  soon('/groups/:id', 'group'),
  { path: '/tables', element: <TablesScreen /> },
  { path: '/play', element: <PracticeScreen /> },
  { path: '/preparation', element: <PreparationScreen /> },
  { path: '/repertoire', element: <TasksScreen /> },
  soon('/repertoire/new', 'repertoireNew'),
  { path: '/review', element: <ReviewScreen /> },
  { path: '/onboarding', element: <OnboardingScreen /> },
  soon('/directe', 'directe'),
  soon('/directe/:provider/:roundId/:gameIndex', 'directeBoard'),
  soon('/ideas', 'ideas'),
  { path: '/settings', element: <SettingsScreen /> },
  redirect('/admin/import-sources', '/settings?section=imports'),
  { element: <RequireAdmin />, children: [soon('/admin', 'admin'), soon('/admin/collections', 'adminCollections'), soon('/admin/users', 'adminUsers')] },
  { path: '/open', element: <OpenPgnScreen /> },
  { path: '/tolvek/:gid', element: <ArchiveGameScreen kind="tolvek" /> },
  { path: '/cloud/:gid', element: <ArchiveGameScreen kind="cloud" /> },
  soon('/help', 'help'),
  soon('/help/video/:id', 'helpVideo'),
  soon('/help/manual', 'manual'),
  redirect('/help/shortcuts', '/help/manual/shortcuts'),
  soon('/help/manual/:chapter', 'manual'),
  soon('/help/lesson/:id', 'lesson'),
  soon('/collections/:collectionId/lesson/:id', 'lesson'),
];

export function app_routes(query_client: QueryClient): RouteObject[] {
  return [
    {
      element: <RootLayout query_client={query_client} />,
      errorElement: <RouteErrorPanel />,
      children: [
        ...PUBLIC_ROUTES,
        { element: <RequireUser />, children: [{ element: <AppFrame />, children: USER_ROUTES }] },
        redirect('*', '/'),
      ],
    },
  ];
}
