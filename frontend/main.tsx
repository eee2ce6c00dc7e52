import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import './style.css';
import { CanvasPage } from './canvas/CanvasPage';
import { loadScriptFont } from './boot/scriptFont';

void loadScriptFont();

const host = document.getElementById('root');
if (host) {
  createRoot(host).render(
    <StrictMode>
      <CanvasPage />
    </StrictMode>,
  );
}
