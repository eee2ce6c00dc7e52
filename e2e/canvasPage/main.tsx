import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import '../../frontend/style.css';
import { composeCreations } from '../../frontend/app/composeCreations';
import { setUpLanguages } from '../../frontend/i18n';
import { CanvasPage } from './CanvasPage';

setUpLanguages();
// Flat skies: the checks count the pixels that differ from the paper.
const creations = { ...composeCreations((text) => console.warn(text)), scenes: {} };
createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <CanvasPage creations={creations} />
  </StrictMode>,
);
