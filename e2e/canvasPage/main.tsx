import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import '../../frontend/style.css';
import { setUpLanguages } from '../../frontend/i18n';
import { CanvasPage } from './CanvasPage';

setUpLanguages();
createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <CanvasPage />
  </StrictMode>,
);
