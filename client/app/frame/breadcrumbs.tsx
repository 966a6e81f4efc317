import { Anchor, Breadcrumbs as Trail, Text } from '@mantine/core';
import { createContext, useContext, useEffect, useState, type ReactNode } from 'react';
import { Link } from 'react-router';

export interface Crumb {
  label: string;
  to?: string;
}

type SetCrumbs = (crumbs: Crumb[]) => void;

const CrumbsContext = createContext<{ crumbs: Crumb[]; set: SetCrumbs } | null>(null);

export function BreadcrumbsProvider({ children }: { children: ReactNode }) {
  const [crumbs, set] = useState<Crumb[]>([]);
  return <CrumbsContext value={{ crumbs, set }}>{children}</CrumbsContext>;
}

// A screen names where it stands; the trail clears when the screen goes.
export function useBreadcrumbs(crumbs: Crumb[]): void {
  const set = useContext(CrumbsContext)?.set;
  const key = JSON.stringify(crumbs);
  useEffect(() => {
    if (!set) return;
    set(JSON.parse(key) as Crumb[]);
    return () => set([]);
  }, [set, key]);
}

export function BreadcrumbTrail() {
  const crumbs = useContext(CrumbsContext)?.crumbs ?? [];
  if (crumbs.length === 0) return null;
  return (
    <Trail separatorMargin={6} className="frame-breadcrumbs" aria-label="breadcrumbs">
      {crumbs.map((crumb, index) =>
        crumb.to && index < crumbs.length - 1 ? (
          <Anchor key={index} component={Link} to={crumb.to} size="sm" c="dimmed">
            {crumb.label}
          </Anchor>
        ) : (
          <Text key={index} size="sm" fw={500} truncate="end" maw="40ch">
            {crumb.label}
          </Text>
        ),
      )}
    </Trail>
  );
}
