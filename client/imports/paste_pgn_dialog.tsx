import { useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { Modal } from '../ui/modal';
import { collections, type Collection } from '../endpoints/collections';
import { is_fen, new_collection_name, pasted_file_name } from './paste_rules';
import type { ImportFlow } from './use_import_flow';

const SEARCH_FROM = 8;

// Pasted PGN goes to a new or an existing collection as an uploaded file; a lone FEN is offered on a board instead.
export function PastePgnDialog({ writable, flow, on_close }: { writable: Collection[]; flow: ImportFlow; on_close: () => void }) {
  const { t, i18n } = useTranslation();
  const navigate = useNavigate();
  const [text, setText] = useState('');
  const [target, setTarget] = useState<'new' | 'existing'>('new');
  const [name, setName] = useState('');
  const [existing, setExisting] = useState('');
  const [filter, setFilter] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  // A retry after a failed upload reuses the collection made the first time.
  const created = useRef<{ name: string; id: string } | null>(null);

  const fen = is_fen(text);
  const sorted = [...writable].sort((a, b) => Number(b.isStarred) - Number(a.isStarred) || a.name.localeCompare(b.name, i18n.language));
  const choices = filter ? sorted.filter((c) => c.name.toLowerCase().includes(filter.toLowerCase())) : sorted;

  async function submit() {
    setBusy(true);
    setError(null);
    try {
      const now = new Date();
      let id: string;
      let file_name: string;
      if (target === 'new') {
        const wanted = new_collection_name(name, text, now);
        if (created.current?.name !== wanted) created.current = { name: wanted, id: (await collections.create({ name: wanted, shortName: '', description: '', uses: [] })).id };
        id = created.current.id;
        file_name = `${wanted}.pgn`;
      } else {
        id = existing;
        file_name = pasted_file_name(text, t('collections.pastePgnFileBase'), now);
      }
      const file = new Blob([text], { type: 'application/x-chess-pgn' });
      if (await flow.start(id, file, file_name)) on_close();
    } catch (failure) {
      setError(failure instanceof Error && failure.message ? failure.message : t('common.unknownError'));
    } finally {
      setBusy(false);
    }
  }

  return (
    <Modal title={t('collections.pastePgnTitle')} on_close={on_close} wide>
      <textarea
        className="paste-box"
        rows={10}
        value={text}
        onChange={(event) => setText(event.target.value)}
        aria-label={t('collections.pastePgnText')}
        placeholder={t('collections.pastePgnPlaceholder')}
        autoFocus
      />
      {fen ? (
        <div className="dialog-actions">
          <p role="status">{t('collections.pastePgnDetectedFen')}</p>
          <button type="button" className="primary" onClick={() => navigate(`/tables?fen=${encodeURIComponent(text.trim())}`)}>
            {t('collections.pastePgnOpenBoard')}
          </button>
        </div>
      ) : (
        <fieldset className="paste-target">
          <legend>{t('collections.pastePgnTarget')}</legend>
          <label>
            <input type="radio" checked={target === 'new'} onChange={() => setTarget('new')} />
            {t('collections.pastePgnNew')}
          </label>
          {target === 'new' && (
            <input value={name} onChange={(event) => setName(event.target.value)} aria-label={t('collections.name')} placeholder={new_collection_name('', text, new Date())} />
          )}
          <label>
            <input type="radio" checked={target === 'existing'} onChange={() => setTarget('existing')} disabled={writable.length === 0} />
            {t('collections.pastePgnExisting')}
          </label>
          {target === 'existing' && (
            <>
              {writable.length > SEARCH_FROM && (
                <input type="search" value={filter} onChange={(event) => setFilter(event.target.value)} aria-label={t('collections.search')} placeholder={t('collections.search')} />
              )}
              <select value={existing} onChange={(event) => setExisting(event.target.value)} aria-label={t('collections.pastePgnExisting')}>
                <option value="" />
                {choices.map((c) => (
                  <option key={c.id} value={c.id}>
                    {c.isStarred ? '★ ' : ''}
                    {c.name}
                  </option>
                ))}
              </select>
            </>
          )}
        </fieldset>
      )}
      {(error ?? flow.failure) && (
        <p className="form-error" role="alert">
          {error ?? flow.failure?.replace(/^✗ /, '')}
        </p>
      )}
      <div className="dialog-actions">
        {!fen && (
          <button type="button" className="primary" disabled={busy || text.trim() === '' || (target === 'existing' && existing === '')} onClick={() => void submit()}>
            {t('collections.pastePgnImport')}
          </button>
        )}
        <button type="button" onClick={on_close}>
          {t('common.cancel')}
        </button>
      </div>
    </Modal>
  );
}
