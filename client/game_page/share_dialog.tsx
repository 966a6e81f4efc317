import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Modal } from '../collections/modal';
import { game_document } from '../endpoints/game_document';
import type { GameHeader } from '../game/game_types';
import { ApiError } from '../platform/api';
import { share_image_data_url } from './share_image';

export const shared_link = (token: string) => `${window.location.origin}/shared/${token}`;

// The game's public link: made on first use with its preview picture, copied, mailed, or withdrawn.
export function ShareDialog({ game, position, orientation, on_close }: { game: GameHeader; position: string; orientation: 'white' | 'black'; on_close: () => void }) {
  const { t } = useTranslation();
  const client = useQueryClient();
  const key = ['game-share', game.id];
  const [stopped, setStopped] = useState(false);
  const [copied, setCopied] = useState(false);
  const share = useQuery({ queryKey: key, queryFn: () => game_document.share(game.id) });
  const create = useMutation({
    mutationFn: () => game_document.create_share(game.id, share_image_data_url(game, position, orientation), position),
    onSuccess: (answer) => client.setQueryData(key, answer),
  });
  const stop = useMutation({
    mutationFn: () => game_document.stop_share(game.id),
    onSuccess: () => {
      client.setQueryData(key, { token: null });
      setStopped(true);
    },
  });
  const failure = share.error ?? create.error ?? stop.error;
  const token = share.data?.token ?? null;
  const link = token ? shared_link(token) : null;

  return (
    <Modal title={t('share.title')} on_close={on_close}>
      <p className="hint">{t('share.hint')}</p>
      {link ? (
        <>
          <label className="field">
            <span>{t('share.linkLabel')}</span>
            <input readOnly value={link} onFocus={(event) => event.target.select()} data-testid="share-link" />
          </label>
          <div className="dialog-actions">
            <button
              type="button"
              className="primary"
              onClick={() => void navigator.clipboard.writeText(link).then(() => setCopied(true))}
            >
              {copied ? t('share.copied') : t('share.copyLink')}
            </button>
            <a className="button" href={`mailto:?subject=${encodeURIComponent(game_title_text(game))}&body=${encodeURIComponent(link)}`}>
              {t('share.email')}
            </a>
            {'share' in navigator && (
              <button type="button" onClick={() => void navigator.share({ title: game_title_text(game), url: link }).catch(() => undefined)}>
                {t('share.system')}
              </button>
            )}
            <button type="button" className="danger" disabled={stop.isPending} onClick={() => stop.mutate()}>
              {t('share.stop')}
            </button>
          </div>
        </>
      ) : (
        <div className="dialog-actions">
          {stopped && <p role="status">{t('share.stopped')}</p>}
          <button type="button" className="primary" disabled={share.isPending || create.isPending} onClick={() => create.mutate()}>
            {t('share.create')}
          </button>
        </div>
      )}
      {failure ? (
        <p className="form-error" role="alert">
          {failure instanceof ApiError && failure.code === 'not_in_cloud' ? t('share.notInCloud') : t('share.error')}
        </p>
      ) : null}
      <div className="dialog-actions">
        <button type="button" onClick={on_close}>
          {t('common.close')}
        </button>
      </div>
    </Modal>
  );
}

const game_title_text = (game: GameHeader) => `${game.white ?? '?'} – ${game.black ?? '?'}`;
