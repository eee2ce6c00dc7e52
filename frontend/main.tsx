import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import './style.css';
import { AppRoot } from './app/AppRoot';
import { composeCreations, composePalette } from './app/composeCreations';
import { ContextMenuProvider } from './app/contextMenu/ContextMenu';
import { setUpLanguages } from './i18n';

// Start-up phases for the start-up bench: the bundle ran, the interface committed, the renderer started, the first render.
performance.mark('vorn:modules-ran');
setUpLanguages();
const creations = composeCreations((text) => console.warn(text));
const palette = composePalette();
const host = document.getElementById('root');
if (host) {
  createRoot(host).render(
    <StrictMode>
      <ContextMenuProvider>
        <AppRoot creations={creations} palette={palette} />
      </ContextMenuProvider>
    </StrictMode>,
  );
}
