import { useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { Collection } from '../endpoints/collections';
import { imports } from '../endpoints/imports';
import { pgn_file_name } from '../files/file_names';
import { save_file } from '../files/save_file';
import { useDismissOnOutsideClick } from '../collections/use_dismiss';
import { ImportHistoryDialog } from './import_history_dialog';
import type { ImportFlow } from './use_import_flow';

const ACCEPTED = '.pgn,.cbv,.2cbv,.zip';

// The collection's PGN menu: import a file, follow earlier imports, export all, the selection, or with clocks as text.
export function PgnTools({ collection, selected, editor, flow }: { collection: Collection; selected: string[]; editor: boolean; flow: ImportFlow }) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const [history, setHistory] = useState(false);
  const [check, setCheck] = useState(false);
  const [notice, setNotice] = useState<string | null>(null);
  const file = useRef<HTMLInputElement>(null);
  const root = useDismissOnOutsideClick<HTMLDivElement>(open, () => setOpen(false));

  async function export_pgn(ids: string[] | undefined, clocks: boolean) {
    setOpen(false);
    setNotice(null);
    try {
      const blob = await imports.export_pgn(collection.id, { ...(ids ? { ids } : {}), ...(clocks ? { clockWhite: 'W', clockBlack: 'B' } : {}) });
      await save_file(blob, pgn_file_name(collection.shortName || collection.name, `collection-${collection.id}`));
    } catch (error) {
      setNotice(`✗ ${error instanceof Error ? error.message : String(error)}`);
    }
  }

  return (
    <div className="menu-anchor" ref={root}>
      <button type="button" aria-haspopup="menu" aria-expanded={open} onClick={() => setOpen(!open)}>
        {t('tools.pgn')}
      </button>
      <input
        ref={file}
        type="file"
        accept={ACCEPTED}
        hidden
        data-testid="import-file"
        onChange={(event) => {
          const chosen = event.target.files?.[0];
          event.target.value = '';
          if (chosen) void flow.start(collection.id, chosen, chosen.name, { checkRepertoire: check });
        }}
      />
      {open && (
        <div className="dropdown-menu" role="menu">
          {editor && (
            <>
              <button
                type="button"
                role="menuitem"
                onClick={() => {
                  setOpen(false);
                  file.current?.click();
                }}
              >
                {t('collection.importPgn')}
              </button>
              <label className="menu-check" title={t('repertoire.checkOnImportHint')}>
                <input type="checkbox" checked={check} onChange={(event) => setCheck(event.target.checked)} />
                {t('repertoire.checkOnImport')}
              </label>
              <button
                type="button"
                role="menuitem"
                onClick={() => {
                  setOpen(false);
                  setHistory(true);
                }}
              >
                {t('import.historyTitle')}
              </button>
            </>
          )}
          <button type="button" role="menuitem" onClick={() => void export_pgn(undefined, false)}>
            {t('tools.exportPgn')}
          </button>
          <button
            type="button"
            role="menuitem"
            onClick={() => (selected.length ? void export_pgn(selected, false) : (setOpen(false), setNotice(t('tools.exportPgnSelectedNone'))))}
          >
            {t('tools.exportPgnSelected')}
          </button>
          <button type="button" role="menuitem" onClick={() => void export_pgn(selected.length ? selected : undefined, true)}>
            {t('tools.exportPgnClockText')}
          </button>
        </div>
      )}
      {(notice ?? flow.failure) && (
        <p className="form-error" role="alert">
          {notice ?? flow.failure}
        </p>
      )}
      {history && (
        <ImportHistoryDialog
          collection_id={collection.id}
          on_view={(id) => {
            setHistory(false);
            flow.view(id);
          }}
          on_close={() => setHistory(false)}
        />
      )}
    </div>
  );
}
