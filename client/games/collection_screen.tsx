import { useParams } from 'react-router';
import { CollectionPage } from './collection_page';

// Each collection starts with its own view, selection and dialogs.
export default function CollectionScreen() {
  const { id = '' } = useParams();
  return <CollectionPage key={id} id={id} />;
}
