import { useTranslation } from 'react-i18next';
import { useScreenTitle } from './use_screen_title';

// A screen whose work has not been built yet says so plainly.
export function PlaceholderScreen({ name }: { name: string }) {
  const { t } = useTranslation();
  const title = t(name);
  useScreenTitle(title);
  return (
    <main className="screen placeholder">
      <h1>{title}</h1>
      <p>{t('placeholder.notYet')}</p>
    </main>
  );
}
