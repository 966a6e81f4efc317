import { Alert, Button, FileButton, Group, Paper, Stack, Text, Textarea, Title } from '@mantine/core';
import { IconFileText, IconUpload } from '@tabler/icons-react';
import { useMutation } from '@tanstack/react-query';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useBreadcrumbs } from '../app/frame/breadcrumbs';
import { useScreenTitle } from '../app/use_screen_title';
import { imports, type ParsedGame } from '../endpoints/imports';
import { GameViewer } from '../game_page/game_viewer';
import '../game_page/game_page.css';
import { decodePgnBytes } from '../pgn/decode_pgn_bytes';
import { OpenedGames } from './opened_games';
import { parsed_document } from './parsed_document';
import { SaveToCollection } from './save_to_collection';
import { SHARED_PGN_EVENT, take_shared_pgn } from './shared_pgn';
import './open_pgn.css';

// A PGN read for viewing only: pasted, dropped, chosen, or handed over by the system; nothing is stored unless asked.
export default function OpenPgnScreen() {
  const { t } = useTranslation();
  useScreenTitle(t('openPgn.title'));
  useBreadcrumbs([{ label: t('nav.sections.home'), to: '/' }, { label: t('openPgn.title') }]);
  const [text, setText] = useState('');
  const [source, setSource] = useState('');
  const [chosen, setChosen] = useState(0);
  const [dragging, setDragging] = useState(false);
  const reset_file = useRef<() => void>(null);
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
    <Stack
      component="main"
      p="lg"
      gap="md"
      onDragOver={(event) => {
        event.preventDefault();
        setDragging(true);
      }}
      onDragLeave={(event) => !event.currentTarget.contains(event.relatedTarget as Node | null) && setDragging(false)}
      onDrop={(event) => {
        event.preventDefault();
        setDragging(false);
        const file = event.dataTransfer.files[0];
        if (file) void read_file(file);
      }}
    >
      <div>
        <Title order={1}>{t('openPgn.title')}</Title>
        <Text c="dimmed" size="sm">
          {t('openPgn.intro')}
        </Text>
      </div>
      <Paper withBorder radius="md" p="md" className="drop-zone" data-dragging={dragging || undefined}>
        <Stack gap="sm">
          <Textarea
            value={text}
            onChange={(event) => setText(event.currentTarget.value)}
            aria-label={t('openPgn.pasteLabel')}
            placeholder={t('openPgn.pastePlaceholder')}
            autosize
            minRows={games.length > 0 ? 2 : 4}
            maxRows={games.length > 0 ? 4 : 10}
            ff="monospace"
            variant="unstyled"
          />
          <Group gap="sm">
            <Button loading={parse.isPending} disabled={text.trim() === ''} leftSection={<IconFileText size={18} />} onClick={() => open(text)}>
              {t('openPgn.open')}
            </Button>
            <FileButton
              accept=".pgn,.txt"
              resetRef={reset_file}
              onChange={(file) => {
                // The same file chosen again is read again.
                reset_file.current?.();
                if (file) void read_file(file);
              }}
            >
              {(props) => (
                <Button variant="default" leftSection={<IconUpload size={18} />} {...props}>
                  {t('openPgn.chooseFile')}
                </Button>
              )}
            </FileButton>
          </Group>
        </Stack>
      </Paper>
      {failure && (
        <Alert color="red" variant="light" role="alert">
          {failure}
        </Alert>
      )}
      {games.length > 0 && (
        <Group align="flex-start" gap="md" wrap="nowrap" className="open-pgn-body">
          <Stack component="section" gap="sm" className="open-pgn-list" aria-label={t('openPgn.gameList', { count: games.length })}>
            <Title order={2} size="h4">
              {t('openPgn.gameList', { count: games.length })}
            </Title>
            <OpenedGames games={games} chosen={chosen} on_choose={setChosen} />
            <SaveToCollection pgn={source} count={games.length} />
          </Stack>
          {document_shown && <GameViewer key={chosen} header={document_shown.header} nodes={document_shown.nodes} picker={false} />}
        </Group>
      )}
    </Stack>
  );
}
