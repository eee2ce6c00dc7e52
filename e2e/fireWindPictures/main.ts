// The painting canvas on a blank world, painted with the real pointer by the
// checks; it reports where the last stroke lies on screen and lays out the
// family's contact sheet.
import { composeCreations } from '../../frontend/app/composeCreations';
import { PaintingCanvas } from '../../frontend/canvas/PaintingCanvas';
import type { MaterialId } from '../../frontend/model/materialIds';
import { contactSheet } from '../contactSheet';

// Flat skies: the checks count the pixels that differ from the paper.
const creations = { ...composeCreations(() => undefined), scenes: {} };
let canvas: PaintingCanvas;

function loaded(url: string): Promise<HTMLCanvasElement> {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => {
      const c = document.createElement('canvas');
      c.width = image.width;
      c.height = image.height;
      c.getContext('2d')!.drawImage(image, 0, 0);
      resolve(c);
    };
    image.onerror = () => reject(new Error('a picture did not load'));
    image.src = url;
  });
}

const page = {
  blank(material: MaterialId): void {
    canvas.newPainting('blank', true);
    canvas.setMaterial(material);
  },
  /** The last stroke's points in page pixels, and how long ago (ms) its last point came. */
  lastStroke(): { points: { x: number; y: number }[]; sinceEnd: number } | undefined {
    const views = canvas.stage.views.views;
    const strokes = canvas.engine.strokes;
    const stroke = strokes[strokes.length - 1];
    const view = stroke ? views.get(stroke.id) : undefined;
    if (!stroke || !view) return undefined;
    const box = canvas.surface!.getBoundingClientRect();
    const scale = box.width / canvas.app!.renderer.width;
    const parent = view.container.parent ?? view.container;
    const points = stroke.points.map((p) => {
      const g = parent.toGlobal({ x: p.x, y: p.y });
      return { x: box.left + g.x * scale, y: box.top + g.y * scale };
    });
    const last = stroke.points[stroke.points.length - 1]!;
    return { points, sinceEnd: performance.now() - stroke.startedAt - last.time };
  },
  async sheet(urls: string[], labels: string[]): Promise<string> {
    const pictures = await Promise.all(urls.map(loaded));
    return contactSheet(pictures, labels, 5, { w: 320, h: 200, label: 20 });
  },
};

const w = window as unknown as { pictures?: typeof page; picturesError?: string };
const host = document.getElementById('host')!;
canvas = new PaintingCanvas(host, creations, () => undefined);
canvas
  .init()
  .then(() => {
    w.pictures = page;
  })
  .catch((error: unknown) => {
    w.picturesError = String(error);
  });
