// The painting canvas on flat paper, for painting plants with a scripted pointer:
// the page answers how long ago the last stroke began and can wipe the painting.
import { composeCreations, familyTables, withInterimViews } from '../../frontend/app/composeCreations';
import { plantKinds } from '../../frontend/creations/plants/plantKinds';
import { PaintingCanvas } from '../../frontend/canvas/PaintingCanvas';
import { setUpLanguages } from '../../frontend/i18n';
import type { MaterialId } from '../../frontend/model/materialIds';

setUpLanguages();
// Every stroke takes the same seed, so a plant looks the same in each picture.
const fixedSeed = 20261216;
globalThis.crypto.getRandomValues = <T extends ArrayBufferView | null>(array: T): T => {
  if (array instanceof Uint32Array) array.fill(fixedSeed);
  return array;
};
// With "?interim" the plants paint with the interim line, to compare against.
const interim = new URLSearchParams(location.search).has('interim');
const tables = interim ? withInterimViews(familyTables, plantKinds) : familyTables;
const creations = { ...composeCreations(() => undefined, tables), scenes: {} };
const canvas = new PaintingCanvas(document.getElementById('host')!, creations, () => undefined);

const page = window as unknown as {
  plants?: {
    choose(material: MaterialId): void;
    wipe(): void;
    /** ms since the last stroke began, or -1 without one. */
    age(): number;
    count(): number;
    undo(): void;
    label(text: string, x: number, y: number): void;
  };
  plantsError?: string;
};

canvas
  .init()
  .then(() => {
    page.plants = {
      choose: (material) => canvas.setMaterial(material),
      wipe: () => {
        canvas.clear();
        document.getElementById('labels')!.replaceChildren();
      },
      age: () => {
        const last = canvas.engine.strokes.at(-1);
        return last ? performance.now() - last.startedAt : -1;
      },
      count: () => canvas.engine.strokes.length,
      undo: () => canvas.undo(),
      label: (text, x, y) => {
        const tag = document.createElement('div');
        tag.textContent = text;
        Object.assign(tag.style, { position: 'absolute', left: `${x}px`, top: `${y}px`, background: '#ffffffcc', padding: '1px 4px' });
        document.getElementById('labels')!.appendChild(tag);
      },
    };
  })
  .catch((error: unknown) => {
    page.plantsError = String(error);
  });
