// @vitest-environment jsdom
import { render, screen } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { expect, it } from 'vitest';
import { routes } from './routes';

it('draws the home screen, loaded on demand, at "/"', async () => {
  render(<RouterProvider router={createMemoryRouter(routes, { initialEntries: ['/'] })} />);
  expect(await screen.findByRole('heading', { name: 'Quillmate' })).toBeTruthy();
});
