import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import './style.css';
import { FirstFrame } from './boot/FirstFrame';

const host = document.getElementById('root');
if (host) {
  createRoot(host).render(
    <StrictMode>
      <FirstFrame />
    </StrictMode>,
  );
}
