import { Suspense } from 'react';
import { useTranslation } from 'react-i18next';
import { Link, Outlet } from 'react-router';
import { LanguageSelect } from '../accounts/language_select';
import { OpenedFilesPass } from '../files/opened_files_pass';
import { useSession } from '../session/session_context';

// The frame with navigation around every screen of a signed-in user.
export function AppFrame() {
  const { t } = useTranslation();
  const { user, store } = useSession();
  return (
    <div className="app-frame">
      <header className="nav-bar">
        <nav aria-label={t('nav.mainMenu')}>
          <Link to="/" className="brand">
            Quillmate
          </Link>
          <Link to="/">{t('nav.home')}</Link>
          <Link to="/open">{t('openPgn.title')}</Link>
        </nav>
        <div className="nav-user">
          <LanguageSelect />
          <span>{t('nav.signedInAs', { name: user?.displayName || user?.username })}</span>
          <button type="button" onClick={() => store.logout()}>
            {t('nav.signOut')}
          </button>
        </div>
      </header>
      <Suspense fallback={null}>
        <Outlet />
      </Suspense>
      <OpenedFilesPass />
    </div>
  );
}
