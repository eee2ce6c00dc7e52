import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import '../../frontend/style.css';
import { composeCreations, familyTables, withInterimViews } from '../../frontend/app/composeCreations';
import { treeKinds } from '../../frontend/creations/trees/treeKinds';
import { setUpLanguages } from '../../frontend/i18n';
import { CanvasPage } from './CanvasPage';

setUpLanguages();
// Flat skies: the checks count the pixels that differ from the paper. The trees are left
// out, so pine paints the interim line the checks compare with.
const creations = { ...composeCreations(() => undefined, withInterimViews(familyTables, treeKinds)), scenes: {} };
createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <CanvasPage creations={creations} />
  </StrictMode>,
);
