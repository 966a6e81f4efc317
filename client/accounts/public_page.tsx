import type { ReactNode } from 'react';
import { useScreenTitle } from '../app/use_screen_title';
import { LanguageSelect } from './language_select';

// The frame of the screens people see before signing in.
export function PublicPage({ title, children }: { title: string; children: ReactNode }) {
  useScreenTitle(title);
  return (
    <main className="public-page">
      <section className="public-card">
        <p className="brand">Quillmate</p>
        <h1>{title}</h1>
        {children}
      </section>
      <footer className="public-footer">
        <LanguageSelect />
      </footer>
    </main>
  );
}
