// The painting canvas with a brush for every ground, wood and stone, and the interim line to compare with.
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import '../../frontend/style.css';
import { composeCreations, familyTables, withInterimViews } from '../../frontend/app/composeCreations';
import { groundViews } from '../../frontend/creations/grounds/groundViews';
import { treeKinds } from '../../frontend/creations/trees/treeKinds';
import { setUpLanguages } from '../../frontend/i18n';
import type { MaterialId } from '../../frontend/model/materialIds';
import { contactSheet } from '../contactSheet';
import { CanvasPage } from '../canvasPage/CanvasPage';

setUpLanguages();
// Without the trees, pine paints the interim line to compare with.
const creations = { ...composeCreations(() => undefined, withInterimViews(familyTables, treeKinds)), scenes: {} };
const brushes = [...(Object.keys(groundViews) as MaterialId[]), 'pine' as MaterialId];

/** Lays the PNG data URLs out as one labelled sheet; answers it as a data URL. */
async function sheet(pictures: readonly string[], labels: readonly string[], cols: number, w: number, h: number): Promise<string> {
  const canvases = await Promise.all(
    pictures.map(async (url) => {
      const image = new Image();
      image.src = url;
      await image.decode();
      const c = document.createElement('canvas');
      c.width = image.width;
      c.height = image.height;
      c.getContext('2d')!.drawImage(image, 0, 0);
      return c;
    }),
  );
  return contactSheet(canvases, labels, cols, { w, h, label: 22 });
}
(window as unknown as { groundSheet: typeof sheet }).groundSheet = sheet;

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <CanvasPage creations={creations} brushes={brushes} />
  </StrictMode>,
);
