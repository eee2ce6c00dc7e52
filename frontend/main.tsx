import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import './style.css';
import { AppRoot } from './app/AppRoot';
import { composeCreations } from './app/composeCreations';
import { setUpLanguages } from './i18n';

setUpLanguages();
const creations = composeCreations((text) => console.warn(text));
const host = document.getElementById('root');
if (host) {
  createRoot(host).render(
    <StrictMode>
      <AppRoot creations={creations} />
    </StrictMode>,
  );
}
