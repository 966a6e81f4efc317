import { ActionIcon, Checkbox, Table, Text } from '@mantine/core';
import { IconDots } from '@tabler/icons-react';
import type { MouseEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { useContextMenu } from '../app/frame/context_menu_host';
import { ColumnResizer } from '../games/column_resizer';
import { useColumnWidths } from '../games/use_column_widths';
import { DataTable, SortButton } from '../ui/data_table';
import { TASKS_COLS_KEY, type TasksView } from './task_list_view';
import { TaskMoveText } from './task_move_text';
import { main_path } from './task_paths';
import type { RepertoireTask, TaskSort } from './task_types';
import { useTaskMenu } from './use_task_actions';

const result_text = (result: string | null | undefined) => (result === '1/2-1/2' ? '½-½' : (result ?? ''));

interface TasksTableProps {
  tasks: RepertoireTask[];
  view: TasksView;
  on_sort: (sort: TaskSort) => void;
  selected: ReadonlySet<string>;
  on_select: (selected: Set<string>) => void;
}

export function TasksTable({ tasks, view, on_sort, selected, on_select }: TasksTableProps) {
  const { t, i18n } = useTranslation();
  const navigate = useNavigate();
  const open_menu = useContextMenu();
  const menu_items = useTaskMenu();
  const { widths, resizer } = useColumnWidths(TASKS_COLS_KEY);
  const all = tasks.length > 0 && tasks.every((task) => selected.has(task.id));
  const some = !all && tasks.some((task) => selected.has(task.id));

  const menu = (event: MouseEvent, task: RepertoireTask) => {
    event.preventDefault();
    event.stopPropagation();
    open_menu(event, `${task.game?.white ?? '?'} – ${task.game?.black ?? '?'}`, menu_items(task));
  };
  const toggle = (id: string) => {
    const next = new Set(selected);
    if (next.has(id)) next.delete(id);
    else next.add(id);
    on_select(next);
  };
  const heading = (sort: TaskSort, label: string, numeric = false) => (
    <Table.Th data-numeric={numeric || undefined} style={widths[sort] ? { width: widths[sort] } : undefined}>
      <SortButton sorted={view.sort === sort ? view.dir : null} on_click={() => on_sort(sort)}>
        {label}
      </SortButton>
      <ColumnResizer label={t('collection.resizeColumn', { column: label })} {...resizer(sort)} />
    </Table.Th>
  );
  const side = (task: RepertoireTask) =>
    [task.database?.isRepertoireWhite ? `♔ ${t('gameHeader.white')}` : null, task.database?.isRepertoireBlack ? `♚ ${t('gameHeader.black')}` : null]
      .filter(Boolean)
      .join(' · ');
  const date = (iso: string) => {
    const parsed = new Date(iso);
    return Number.isNaN(parsed.getTime()) ? '' : parsed.toLocaleDateString(i18n.language);
  };

  return (
    <DataTable aria-label={t('repertoire.tasks')}>
      <Table.Thead>
        <Table.Tr>
          <Table.Th w={36}>
            <Checkbox
              aria-label={t('repertoire.selectAll')}
              checked={all}
              indeterminate={some}
              onChange={() => on_select(all ? new Set() : new Set(tasks.map((task) => task.id)))}
            />
          </Table.Th>
          {heading('white', t('gameHeader.white'))}
          {heading('whiteElo', t('repertoire.colWhiteElo'), true)}
          {heading('black', t('gameHeader.black'))}
          {heading('blackElo', t('repertoire.colBlackElo'), true)}
          {heading('result', t('gameHeader.result'))}
          {heading('event', t('gameHeader.event'))}
          {heading('date', t('gameHeader.date'))}
          {heading('eco', t('gameHeader.eco'))}
          {heading('repertoire', t('repertoire.colRepertoire'))}
          {heading('side', t('repertoire.colSide'))}
          {heading('move', t('repertoire.colMove'))}
          {heading('created', t('repertoire.colCreated'))}
          <Table.Th aria-label={t('collection.actions')} w={44} />
        </Table.Tr>
      </Table.Thead>
      <Table.Tbody>
        {tasks.map((task) => {
          const path = main_path(task);
          return (
            <Table.Tr
              key={task.id}
              data-clickable={path ? true : undefined}
              data-selected={selected.has(task.id) || undefined}
              onClick={() => path && void navigate(path)}
              onContextMenu={(event) => menu(event, task)}
            >
              <Table.Td onClick={(event) => event.stopPropagation()}>
                <Checkbox aria-label={t('repertoire.selectTask')} checked={selected.has(task.id)} onChange={() => toggle(task.id)} />
              </Table.Td>
              <Table.Td>{task.game?.white ?? ''}</Table.Td>
              <Table.Td data-numeric>{task.game?.whiteElo || ''}</Table.Td>
              <Table.Td>{task.game?.black ?? ''}</Table.Td>
              <Table.Td data-numeric>{task.game?.blackElo || ''}</Table.Td>
              <Table.Td>{result_text(task.game?.result)}</Table.Td>
              <Table.Td>{task.game?.event ?? ''}</Table.Td>
              <Table.Td>{task.game?.gameDate ?? ''}</Table.Td>
              <Table.Td>{task.game?.eco ?? ''}</Table.Td>
              <Table.Td>
                {task.database && (
                  <Text span size="sm" title={task.database.name}>
                    {task.database.shortName || task.database.name}
                  </Text>
                )}
              </Table.Td>
              <Table.Td>{side(task)}</Table.Td>
              <Table.Td>
                <TaskMoveText task={task} />
              </Table.Td>
              <Table.Td>{date(task.createdAt)}</Table.Td>
              <Table.Td onClick={(event) => menu(event, task)}>
                {/* A plain button: a tooltip on every one of up to 500 rows weighs on the list. */}
                <ActionIcon variant="subtle" color="gray" size="sm" aria-label={t('repertoire.rowMenu')} title={t('repertoire.rowMenu')}>
                  <IconDots size={16} />
                </ActionIcon>
              </Table.Td>
            </Table.Tr>
          );
        })}
      </Table.Tbody>
    </DataTable>
  );
}
