import { useTranslation } from 'react-i18next';
import { sign_in_error } from './account_rules';

export function useSignInErrorText(): (error: unknown) => string {
  const { t, i18n } = useTranslation();
  return (error) => {
    const shown = sign_in_error(error, (key) => i18n.exists(key));
    return 'key' in shown ? t(shown.key) : shown.text;
  };
}
