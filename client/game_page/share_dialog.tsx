import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useBoardLook } from '../board/use_board_look';
import { Modal } from '../ui/modal';
import { game_share } from '../endpoints/game_share';
import type { GameHeader } from '../game/game_types';
import { share_place, shared_link, type SharePlace } from '../game/share_place';
import { ApiError } from '../platform/api';
import { read_backend_state } from '../platform/backend_state';
import { environment } from '../platform/environment';
import { share_image_data_url } from './share_image';

interface Props {
  game: GameHeader;
  position: string;
  orientation: 'white' | 'black';
  on_close: () => void;
}

// The game's public link, on a server others can reach; without one, the dialog says what it takes.
export function ShareDialog(props: Props) {
  const { t } = useTranslation();
  const place = useMemo(() => share_place(read_backend_state(window.localStorage, environment), window.location.origin), []);
  if (place.kind === 'needs_cloud') {
    return (
      <Modal title={t('share.title')} on_close={props.on_close}>
        <p role="status">{t('share.needsCloud')}</p>
        <div className="dialog-actions">
          <button type="button" onClick={props.on_close}>
            {t('common.close')}
          </button>
        </div>
      </Modal>
    );
  }
  return <ShareLink {...props} place={place} />;
}

// Made on first use with its preview picture, then copied, mailed, or withdrawn.
function ShareLink({ game, position, orientation, on_close, place }: Props & { place: Exclude<SharePlace, { kind: 'needs_cloud' }> }) {
  const { t } = useTranslation();
  const client = useQueryClient();
  const calls = useMemo(() => game_share(place, game.id), [place, game.id]);
  const look = useBoardLook();
  const key = ['game-share', place.base, game.id];
  const [stopped, setStopped] = useState(false);
  const [copied, setCopied] = useState(false);
  const share = useQuery({ queryKey: key, queryFn: calls.read });
  const create = useMutation({
    mutationFn: async () => calls.create(await share_image_data_url(game, position, orientation, look), position),
    onSuccess: (answer) => client.setQueryData(key, answer),
  });
  const stop = useMutation({
    mutationFn: calls.stop,
    onSuccess: () => {
      client.setQueryData(key, { token: null });
      setStopped(true);
    },
  });
  const failure = share.error ?? create.error ?? stop.error;
  const token = share.data?.token ?? null;
  const link = token ? shared_link(place.base, token) : null;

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
