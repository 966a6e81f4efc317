import { lazy } from 'react';
import type { RouteObject } from 'react-router';
import { AppFrame } from './app_frame';

// Screens load on demand so the first script stays small.
const HomePlaceholder = lazy(() => import('./home_placeholder'));

export const routes: RouteObject[] = [
  {
    element: <AppFrame />,
    children: [{ index: true, element: <HomePlaceholder /> }],
  },
];
