import { useMutation, useQuery } from '@tanstack/react-query';
import { useId, useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { TextField } from '../accounts/text_field';
import { collections, type Collection, type Role } from '../endpoints/collections';
import { Modal } from '../ui/modal';
import { useFailureText } from './use_collections';

const ROLES: Role[] = ['reader', 'editor', 'admin'];

// Granting a role to someone who already has one changes it.
export function ShareDialog({ collection, on_close }: { collection: Collection; on_close: () => void }) {
  const { t } = useTranslation();
  const failure_text = useFailureText();
  const role_id = useId();
  const access = useQuery({ queryKey: ['collection-access', collection.id], queryFn: () => collections.access(collection.id) });
  const [username, setUsername] = useState('');
  const [role, setRole] = useState<Role>('reader');
  const grant = useMutation({
    mutationFn: () => collections.grant(collection.id, username.trim(), role),
    onSuccess: async () => {
      setUsername('');
      await access.refetch();
    },
  });
  const revoke = useMutation({
    mutationFn: (user_id: string) => collections.revoke(collection.id, user_id),
    onSuccess: () => access.refetch(),
  });

  function submit(event: FormEvent) {
    event.preventDefault();
    grant.mutate();
  }

  const failure = access.error ?? grant.error ?? revoke.error;
  return (
    <Modal title={t('access.title', { name: collection.name })} on_close={on_close}>
      {access.data?.length === 0 && <p className="hint">{t('access.empty')}</p>}
      <ul className="access-list">
        {access.data?.map((entry) => (
          <li key={entry.userId}>
            <span>
              {entry.username}
              {entry.isOwner && <span className="badge">{t('access.owner')}</span>}
            </span>
            <span className="hint">{t(`access.role_${entry.role}`)}</span>
            {!entry.isOwner && (
              <button type="button" className="link-button" disabled={revoke.isPending} onClick={() => revoke.mutate(entry.userId)}>
                {t('access.revoke')}
              </button>
            )}
          </li>
        ))}
      </ul>
      <form onSubmit={submit} noValidate>
        <TextField label={t('access.username')} value={username} onChange={setUsername} autoComplete="off" />
        <div className="field">
          <label htmlFor={role_id}>{t('access.role')}</label>
          <select id={role_id} value={role} onChange={(event) => setRole(event.target.value as Role)}>
            {ROLES.map((r) => (
              <option key={r} value={r}>
                {t(`access.role_${r}`)}
              </option>
            ))}
          </select>
        </div>
        {failure && (
          <p className="form-error" role="alert">
            {failure_text(failure)}
          </p>
        )}
        <div className="dialog-actions">
          <button type="submit" className="primary" disabled={grant.isPending || username.trim() === ''}>
            {t('access.grant')}
          </button>
          <button type="button" onClick={on_close}>
            {t('common.close')}
          </button>
        </div>
      </form>
    </Modal>
  );
}
