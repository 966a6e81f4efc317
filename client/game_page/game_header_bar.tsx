import { Badge, Button, Group, Menu, SimpleGrid, Text, Title } from '@mantine/core';
import { IconChartLine, IconCheck, IconChecklist, IconChevronDown, IconClipboardCopy, IconDownload, IconEdit, IconEye, IconEyeOff, IconHistory, IconInfoCircle, IconLayoutDashboard, IconRoute, IconShare, IconTarget, IconTrash } from '@tabler/icons-react';
import { useQueryClient } from '@tanstack/react-query';
import { memo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { collection_path } from '../collections/row_menu';
import { game_document } from '../endpoints/game_document';
import { games } from '../endpoints/games';
import type { GameHeader } from '../game/game_types';
import { pgn_file_name } from '../files/file_names';
import { save_file } from '../files/save_file';
import type { TreeIndex } from '../game/tree_index';
import { HeaderDialog } from '../games/header_dialog';
import { usePreferences } from '../preferences/preferences_context';
import { IconButton } from '../ui/icon_button';
import { ConfirmDialog } from './confirm_dialog';
import { failure_text, game_notice } from './game_notice';
import { HeaderDialogExtras } from './header_dialog_extras';
import { HistoryDialog } from './history_dialog';
import { SelfReviewDialog } from './self_review_dialog';
import { ShareDialog } from './share_dialog';
import { SnapshotBanner } from './snapshot_banner';
import { header_key, moves_key } from './use_game_document';

interface Props {
  game: GameHeader;
  index: TreeIndex;
  can_edit: boolean;
  // Read when the share dialog opens, so the bar need not redraw on every move.
  position: () => string;
  orientation: 'white' | 'black';
  on_chart: () => void;
  on_dialog: (open: boolean) => void;
  on_deleted: (id: string) => void;
}

type Open = 'header' | 'share' | 'review' | 'history' | 'delete' | null;

// Players, result, the game's details, and the game menu.
export const GameHeaderBar = memo(function GameHeaderBar({ game, index, can_edit, position, orientation, on_chart, on_dialog, on_deleted }: Props) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const client = useQueryClient();
  const [preferences, set_preferences] = usePreferences();
  const [open, setOpenState] = useState<Open>(null);
  const [info, setInfo] = useState(false);
  // The page's keys rest while one of the dialogs is open.
  const setOpen = (next: Open) => {
    setOpenState(next);
    on_dialog(next !== null);
  };
  const has_evals = index.main_line.some((node) => node.cbAnnotations?.eval !== undefined);
  const result = game.result === '1/2-1/2' ? '½-½' : game.result;

  async function download() {
    try {
      const text = await game_document.pgn(game.id);
      await save_file(new Blob([text], { type: 'application/x-chess-pgn' }), pgn_file_name(`${game.white ?? '?'}-${game.black ?? '?'}`, `game-${game.id}`));
    } catch (error) {
      game_notice('pgn', failure_text(error), 'error');
    }
  }

  async function copy_pgn() {
    try {
      await navigator.clipboard.writeText(await game_document.pgn(game.id));
      game_notice('pgn', t('ctx.copiedPgn'));
    } catch (error) {
      game_notice('pgn', failure_text(error), 'error');
    }
  }

  async function remove() {
    await games.remove(game.id);
    setOpen(null);
    navigate(game.databaseId ? collection_path(game.databaseId) : '/');
    on_deleted(game.id);
  }

  return (
    <header className="game-header">
      {game.snapshot && <SnapshotBanner snapshot={game.snapshot} />}
      <Group justify="space-between" wrap="nowrap" gap="sm">
        <Title order={1} size="h3" className="game-players">
          <span>{game.white ?? '?'}</span>
          {game.whiteElo !== null && (
            <Text span c="dimmed" size="sm">
              {game.whiteElo}
            </Text>
          )}
          <span>–</span>
          <span>{game.black ?? '?'}</span>
          {game.blackElo !== null && (
            <Text span c="dimmed" size="sm">
              {game.blackElo}
            </Text>
          )}
          {result && (
            <Badge variant="light" size="lg" ms="sm">
              {result}
            </Badge>
          )}
        </Title>
        <Group gap="xs" wrap="nowrap">
          <IconButton label={t('game.info')} active={info} aria-expanded={info} on_click={() => setInfo(!info)}>
            <IconInfoCircle size={18} />
          </IconButton>
          <Menu position="bottom-end" shadow="md" width={240}>
            <Menu.Target>
              <Button variant="default" size="xs" rightSection={<IconChevronDown size={16} />}>
                {t('game.menu')}
              </Button>
            </Menu.Target>
            <Menu.Dropdown>
              {can_edit && (
                <Menu.Item leftSection={<IconEdit size={16} />} onClick={() => setOpen('header')}>
                  {t('gameHeader.headerTitle')}
                </Menu.Item>
              )}
              {can_edit && (
                <Menu.Item leftSection={<IconHistory size={16} />} onClick={() => setOpen('history')}>
                  {t('history.button')}
                </Menu.Item>
              )}
              {game.isMyGames && (
                <Menu.Item leftSection={<IconChecklist size={16} />} onClick={() => setOpen('review')}>
                  {t('selfReview.title')}
                </Menu.Item>
              )}
              {/* Making or withdrawing a public link needs editor rights, as the server asks. */}
              {can_edit && (
                <Menu.Item leftSection={<IconShare size={16} />} onClick={() => setOpen('share')}>
                  {t('share.title')}
                </Menu.Item>
              )}
              {(game.isRepertoireWhite || game.isRepertoireBlack) && (
                <>
                  <Menu.Item leftSection={<IconRoute size={16} />} onClick={() => navigate(`/training/learn/${game.id}`)}>
                    {t('training.showLine')}
                  </Menu.Item>
                  <Menu.Item leftSection={<IconTarget size={16} />} onClick={() => navigate(`/training/${game.id}`)}>
                    {t('training.startTraining')}
                  </Menu.Item>
                </>
              )}
              <Menu.Item leftSection={<IconChartLine size={16} />} onClick={on_chart}>
                {t('game.charts')}
              </Menu.Item>
              {has_evals && (
                <Menu.Item leftSection={preferences.showEvals ? <IconEyeOff size={16} /> : <IconEye size={16} />} onClick={() => set_preferences({ showEvals: !preferences.showEvals })}>
                  {t(preferences.showEvals ? 'game.hideEvals' : 'game.showEvals')}
                </Menu.Item>
              )}
              <Menu.Item leftSection={<IconLayoutDashboard size={16} />} rightSection={preferences.allInOneView ? <IconCheck size={14} /> : null} onClick={() => set_preferences({ allInOneView: !preferences.allInOneView })}>
                {t('game.allInOne')}
              </Menu.Item>
              <Menu.Divider />
              <Menu.Item leftSection={<IconDownload size={16} />} onClick={() => void download()}>
                {t('game.downloadPgn')}
              </Menu.Item>
              <Menu.Item leftSection={<IconClipboardCopy size={16} />} onClick={() => void copy_pgn()}>
                {t('game.copyPgn')}
              </Menu.Item>
              {can_edit && (
                <>
                  <Menu.Divider />
                  <Menu.Item color="red" leftSection={<IconTrash size={16} />} onClick={() => setOpen('delete')}>
                    {t('collection.confirmDeleteGameTitle')}
                  </Menu.Item>
                </>
              )}
            </Menu.Dropdown>
          </Menu>
        </Group>
      </Group>
      {info && (
        <SimpleGrid component="dl" cols={{ base: 2, sm: 3, lg: 5 }} spacing="md" verticalSpacing={4} mt="xs" mb={0}>
          {(
            [
              ['gameHeader.event', game.event],
              ['gameHeader.site', game.site],
              ['gameHeader.date', game.gameDate],
              ['gameHeader.round', game.round],
              ['gameHeader.eco', game.eco],
              ['gameHeader.opening', [game.opening, game.variation].filter(Boolean).join(', ')],
              ['gameHeader.annotator', game.annotator],
              ['gameHeader.timeControl', game.timeControl],
              ['game.sourceFile', game.sourceFile],
            ] as const
          )
            .filter(([, value]) => value)
            .map(([label, value]) => (
              <div key={label}>
                <Text component="dt" size="xs" c="dimmed">
                  {t(label)}
                </Text>
                <Text component="dd" size="sm" m={0}>
                  {value}
                </Text>
              </div>
            ))}
        </SimpleGrid>
      )}
      {open === 'header' && (
        <HeaderDialog
          game_id={game.id}
          on_close={() => setOpen(null)}
          on_done={() => {
            setOpen(null);
            void client.invalidateQueries({ queryKey: header_key(game.id) });
          }}
          extra={(form, valid, stored) => (
            <HeaderDialogExtras
              game={stored}
              nodes={index}
              form={form}
              valid={valid}
              on_converted={() => {
                setOpen(null);
                void client.invalidateQueries({ queryKey: moves_key(game.id) });
              }}
            />
          )}
        />
      )}
      {open === 'share' && <ShareDialog game={game} position={position()} orientation={orientation} on_close={() => setOpen(null)} />}
      {open === 'history' && <HistoryDialog game_id={game.id} on_close={() => setOpen(null)} />}
      {open === 'review' && <SelfReviewDialog game_id={game.id} on_close={() => setOpen(null)} />}
      {open === 'delete' && (
        <ConfirmDialog
          title={t('collection.confirmDeleteGameTitle')}
          body={t('collection.confirmDeleteGameBody')}
          confirm={t('collection.confirmDeleteGameTitle')}
          on_confirm={remove}
          on_close={() => setOpen(null)}
        />
      )}
    </header>
  );
});
