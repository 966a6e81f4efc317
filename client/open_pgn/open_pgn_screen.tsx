import { useMutation } from '@tanstack/react-query';
import { useCallback, useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useScreenTitle } from '../app/use_screen_title';
import { imports, type ParsedGame } from '../endpoints/imports';
import { GameViewer } from '../game_page/game_viewer';
import '../game_page/game_page.css';
import { decodePgnBytes } from '../pgn/decode_pgn_bytes';
import { parsed_document } from './parsed_document';
import { SaveToCollection } from './save_to_collection';
import { SHARED_PGN_EVENT, take_shared_pgn } from './shared_pgn';
import './open_pgn.css';

// A PGN read for viewing only: pasted, dropped, chosen, or handed over by the system; nothing is stored unless asked.
export default function OpenPgnScreen() {
  const { t } = useTranslation();
  useScreenTitle(t('openPgn.title'));
  const [text, setText] = useState('');
  const [source, setSource] = useState('');
  const [chosen, setChosen] = useState(0);
  const parse = useMutation({
    mutationFn: async (pgn: string) => {
      const answer = await imports.open_pgn(pgn);
      if (answer.games.length === 0) throw new Error(t('openPgn.noGames'));
      return answer.games;
    },
    onSuccess: () => setChosen(0),
  });
  const open = useCallback(
    (pgn: string) => {
      setText(pgn);
      setSource(pgn);
      parse.mutate(pgn);
    },
    [parse],
  );

  // Text handed over by the operating system waits in the session store.
  useEffect(() => {
    const take = () => {
      const pgn = take_shared_pgn();
      if (pgn) open(pgn);
    };
    take();
    window.addEventListener(SHARED_PGN_EVENT, take);
    return () => window.removeEventListener(SHARED_PGN_EVENT, take);
  }, [open]);

  // Pasting anywhere outside a text field opens the text.
  useEffect(() => {
    function paste(event: ClipboardEvent) {
      const target = event.target as HTMLElement | null;
      if (target && (target.isContentEditable || ['INPUT', 'TEXTAREA'].includes(target.tagName))) return;
      const pasted = event.clipboardData?.getData('text/plain') ?? '';
      if (pasted.trim() === '') return;
      event.preventDefault();
      open(pasted);
    }
    document.addEventListener('paste', paste);
    return () => document.removeEventListener('paste', paste);
  }, [open]);

  async function read_file(file: File) {
    open(decodePgnBytes(new Uint8Array(await file.arrayBuffer())));
  }

  const games = parse.data ?? [];
  const game: ParsedGame | undefined = games[chosen];
  const document_shown = useMemo(() => (game ? parsed_document(game, `open:${chosen}`) : null), [game, chosen]);
  const failure = parse.error ? parse.error.message || t('openPgn.parseError') : null;

  return (
    <main
      className="screen open-pgn-screen"
      onDragOver={(event) => event.preventDefault()}
      onDrop={(event) => {
        event.preventDefault();
        const file = event.dataTransfer.files[0];
        if (file) void read_file(file);
      }}
    >
      <h1>{t('openPgn.title')}</h1>
      <p className="hint">{t('openPgn.intro')}</p>
      <div className="open-pgn-input">
        <textarea rows={6} value={text} onChange={(event) => setText(event.target.value)} aria-label={t('openPgn.pasteLabel')} placeholder={t('openPgn.pastePlaceholder')} />
        <div className="dialog-actions">
          <button type="button" className="primary" disabled={text.trim() === '' || parse.isPending} onClick={() => open(text)}>
            {t('openPgn.open')}
          </button>
          <label className="button">
            {t('openPgn.chooseFile')}
            <input
              type="file"
              accept=".pgn,.txt"
              hidden
              onChange={(event) => {
                const file = event.target.files?.[0];
                event.target.value = '';
                if (file) void read_file(file);
              }}
            />
          </label>
        </div>
      </div>
      {failure && (
        <p className="form-error" role="alert">
          {failure}
        </p>
      )}
      {games.length > 0 && (
        <div className="open-pgn-body">
          <section className="open-pgn-list" aria-label={t('openPgn.gameList', { count: games.length })}>
            <h2>{t('openPgn.gameList', { count: games.length })}</h2>
            <ol>
              {games.map((g, i) => (
                <li key={i}>
                  <button type="button" className={i === chosen ? 'selected' : undefined} aria-current={i === chosen || undefined} onClick={() => setChosen(i)}>
                    <span>
                      {g.white ?? '?'} – {g.black ?? '?'}
                    </span>
                    <span className="hint">{[g.event, g.gameDate, g.result].filter(Boolean).join(' · ')}</span>
                  </button>
                </li>
              ))}
            </ol>
            <SaveToCollection pgn={source} count={games.length} />
          </section>
          {document_shown && <GameViewer key={chosen} header={document_shown.header} nodes={document_shown.nodes} picker={false} />}
        </div>
      )}
    </main>
  );
}

