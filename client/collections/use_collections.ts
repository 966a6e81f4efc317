import { useQuery, useQueryClient } from '@tanstack/react-query';
import { useTranslation } from 'react-i18next';
import { collection_tags, collections } from '../endpoints/collections';

export const COLLECTIONS_KEY = ['collections'] as const;
const FIVE_MINUTES = 5 * 60_000;

export function useCollections() {
  return useQuery({ queryKey: COLLECTIONS_KEY, queryFn: collections.list });
}

// The archive's count changes rarely, and a deployment without it keeps saying so.
export function useTolvek() {
  return useQuery({ queryKey: ['tolvek-collection'], queryFn: collections.tolvek, staleTime: FIVE_MINUTES, retry: false });
}

export function useCollectionTags(cloud: boolean) {
  return useQuery({ queryKey: ['collection-tags', cloud], queryFn: () => collection_tags.list(cloud) });
}

// Every change of a collection shows in the list, the record and the tag counts.
export function useRefreshCollections(): () => Promise<void> {
  const client = useQueryClient();
  return async () => {
    await Promise.all([
      client.invalidateQueries({ queryKey: COLLECTIONS_KEY }),
      client.invalidateQueries({ queryKey: ['collection'] }),
      client.invalidateQueries({ queryKey: ['collection-tags'] }),
    ]);
  };
}

export function useFailureText(): (error: unknown) => string {
  const { t } = useTranslation();
  return (error) => (error instanceof Error && error.message !== '' ? error.message : t('common.unknownError'));
}

export const is_cloud_id = (id: string) => id.startsWith('online:');
