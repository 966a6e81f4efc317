import { Table, UnstyledButton, type TableProps } from '@mantine/core';
import { IconChevronDown, IconChevronUp } from '@tabler/icons-react';
import type { ButtonHTMLAttributes, ReactNode } from 'react';
import './data_table.css';

// Every list of rows looks alike: a header that stays while the rows scroll, hover, a selected row
// (`data-selected` on the row), numbers aligned to the end (`data-numeric` on the cell).
export function DataTable({ className, ...props }: TableProps) {
  return (
    <Table
      stickyHeader
      highlightOnHover
      verticalSpacing={4}
      horizontalSpacing="xs"
      fz="sm"
      className={className ? `data-table ${className}` : 'data-table'}
      {...props}
    />
  );
}

interface SortButtonProps extends Omit<ButtonHTMLAttributes<HTMLButtonElement>, 'onClick' | 'dir'> {
  children: ReactNode;
  // The direction when this column is the sorted one.
  sorted: 'asc' | 'desc' | null;
  on_click: () => void;
}

// A column heading that sorts by its column.
export function SortButton({ children, sorted, on_click, ...button }: SortButtonProps) {
  const Arrow = sorted === 'asc' ? IconChevronUp : IconChevronDown;
  return (
    <UnstyledButton className="data-table-sort" onClick={on_click} {...button}>
      {children}
      {sorted && <Arrow size={14} aria-hidden />}
    </UnstyledButton>
  );
}
