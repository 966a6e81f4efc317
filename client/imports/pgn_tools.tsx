import { Button, Checkbox, Menu, Tooltip } from '@mantine/core';
import { IconChevronDown, IconClock, IconFileExport, IconFileImport, IconHistory } from '@tabler/icons-react';
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { notify } from '../app/frame/notices';
import type { Collection } from '../endpoints/collections';
import { imports } from '../endpoints/imports';
import { pgn_file_name } from '../files/file_names';
import { save_file } from '../files/save_file';
import { ImportHistoryDialog } from './import_history_dialog';
import type { ImportFlow } from './use_import_flow';

const ACCEPTED = '.pgn,.cbv,.2cbv,.zip';
const NOTICE = 'pgn-tools';

// The collection's PGN menu: import a file, follow earlier imports, export all, the selection, or with clocks as text.
export function PgnTools({ collection, selected, editor, flow }: { collection: Collection; selected: string[]; editor: boolean; flow: ImportFlow }) {
  const { t } = useTranslation();
  const [history, setHistory] = useState(false);
  const [check, setCheck] = useState(false);
  const file = useRef<HTMLInputElement>(null);

  useEffect(() => {
    if (flow.failure) notify(NOTICE, { message: flow.failure, tone: 'error', ms: false });
  }, [flow.failure]);

  async function export_pgn(ids: string[] | undefined, clocks: boolean) {
    try {
      const blob = await imports.export_pgn(collection.id, { ...(ids ? { ids } : {}), ...(clocks ? { clockWhite: 'W', clockBlack: 'B' } : {}) });
      await save_file(blob, pgn_file_name(collection.shortName || collection.name, `collection-${collection.id}`));
    } catch (error) {
      notify(NOTICE, { message: error instanceof Error ? error.message : String(error), tone: 'error', ms: false });
    }
  }

  return (
    <>
      <Menu position="bottom-end" shadow="md" width={280}>
        <Menu.Target>
          <Button variant="default" leftSection={<IconFileExport size={18} />} rightSection={<IconChevronDown size={16} />}>
            {t('tools.pgn')}
          </Button>
        </Menu.Target>
        <Menu.Dropdown>
          {editor && (
            <>
              <Menu.Item leftSection={<IconFileImport size={16} />} onClick={() => file.current?.click()}>
                {t('collection.importPgn')}
              </Menu.Item>
              <Tooltip label={t('repertoire.checkOnImportHint')} multiline w={280} position="left">
                <Checkbox
                  label={t('repertoire.checkOnImport')}
                  checked={check}
                  onChange={(event) => setCheck(event.currentTarget.checked)}
                  size="xs"
                  px="sm"
                  py={6}
                />
              </Tooltip>
              <Menu.Item leftSection={<IconHistory size={16} />} onClick={() => setHistory(true)}>
                {t('import.historyTitle')}
              </Menu.Item>
              <Menu.Divider />
            </>
          )}
          <Menu.Item leftSection={<IconFileExport size={16} />} onClick={() => void export_pgn(undefined, false)}>
            {t('tools.exportPgn')}
          </Menu.Item>
          <Menu.Item
            leftSection={<IconFileExport size={16} />}
            onClick={() => (selected.length ? void export_pgn(selected, false) : notify(NOTICE, { message: t('tools.exportPgnSelectedNone') }))}
          >
            {t('tools.exportPgnSelected')}
          </Menu.Item>
          <Menu.Item leftSection={<IconClock size={16} />} onClick={() => void export_pgn(selected.length ? selected : undefined, true)}>
            {t('tools.exportPgnClockText')}
          </Menu.Item>
        </Menu.Dropdown>
      </Menu>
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
    </>
  );
}
