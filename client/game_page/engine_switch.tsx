import { IconCpu } from '@tabler/icons-react';
import { memo } from 'react';
import { useTranslation } from 'react-i18next';
import { IconButton } from '../ui/icon_button';

export const EngineSwitch = memo(function EngineSwitch({ on, on_toggle }: { on: boolean; on_toggle: () => void }) {
  const { t } = useTranslation();
  return (
    <IconButton label={t('engine.switch')} size="lg" active={on} on_click={on_toggle}>
      <IconCpu size={18} />
    </IconButton>
  );
});
