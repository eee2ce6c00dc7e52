// Draws every built-in world at two sizes, with a contact sheet of all of
// them, and reports each world's dark-sky answer and erase paths.
import { Application } from 'pixi.js';
import { composeCreations } from '../../frontend/app/composeCreations';
import { PaintingCanvas } from '../../frontend/canvas/PaintingCanvas';
import { worldIds, type WorldId } from '../../frontend/model/worldIds';
import { collectEraseTargets } from '../../frontend/scenery/collectEraseTargets';
import { isDarkSky } from '../../frontend/scenery/isDarkSky';
import { SceneView } from '../../frontend/scenery/SceneView';
import { BuiltInIsland } from '../../frontend/scenery/BuiltInIsland';
import { BuiltInScenes } from '../../frontend/scenery/worlds/BuiltInScenes';
import { contactSheet } from '../contactSheet';

interface WorldShot {
  readonly world: WorldId;
  readonly size: string;
  readonly png: string;
  /** Distinct colours in a coarse sample: a flat picture has one or two. */
  readonly colours: number;
}

/** What the painting canvas did with its scenes across an undo and a change of world. */
interface CanvasReport {
  /** worlds whose scenery was built at start, with the island shown */
  readonly builtAtStart: readonly WorldId[];
  /** the island's scenery nodes are the same after a stroke and its undo */
  readonly keptOverUndo: boolean;
  /** the reef's scenery was built once the reef was chosen */
  readonly reefBuilt: boolean;
}

interface WorldReport {
  readonly world: WorldId;
  readonly dark: boolean;
  /** Erase paths at the design size. */
  readonly eraseIds: readonly string[];
}

declare global {
  interface Window {
    worldSheet?: { shots: WorldShot[]; reports: WorldReport[]; sheet: string; canvas: CanvasReport };
    worldError?: string;
  }
}

const sizes = [
  [1280, 800],
  [480, 480],
] as const;
/** World seconds shown: late enough for eased parts to settle. */
const shownAt = 12;
const builtIns = new BuiltInScenes();
const island = new BuiltInIsland(builtIns);

async function draw(app: Application, world: WorldId, width: number, height: number): Promise<{ canvas: HTMLCanvasElement; colours: number }> {
  app.renderer.resize(width, height);
  const view = new SceneView(builtIns.scene(world), island);
  view.layout(width, height, width, height);
  app.stage.addChild(view.backdrop, view.scenery, view.foreground);
  for (let t = shownAt - 4; t <= shownAt + 1e-9; t += 0.1) view.update(t, false, []);
  app.render();
  const copy = document.createElement('canvas');
  copy.width = width;
  copy.height = height;
  const context = copy.getContext('2d', { willReadFrequently: true })!;
  context.drawImage(app.canvas, 0, 0);
  app.stage.removeChildren();
  view.destroy();
  const data = context.getImageData(0, 0, width, height).data;
  const seen = new Set<number>();
  for (let y = 0; y < height; y += 8) {
    for (let x = 0; x < width; x += 8) {
      const i = (y * width + x) * 4;
      seen.add(((data[i]! >> 3) << 10) | ((data[i + 1]! >> 3) << 5) | (data[i + 2]! >> 3));
    }
  }
  return { canvas: copy, colours: seen.size };
}

async function canvasReport(): Promise<CanvasReport> {
  const host = document.createElement('div');
  host.style.cssText = 'width:640px;height:400px';
  document.body.appendChild(host);
  const canvas = new PaintingCanvas(
    host,
    composeCreations(() => undefined),
    () => undefined,
  );
  await canvas.init();
  canvas.app!.ticker.stop();
  const scenes = canvas.stage.scenes;
  const built = () => worldIds.filter((world) => scenes.get(world)!.scenery.children.length > 0);
  const builtAtStart = built();
  const island = scenes.get('island')!;
  const before = [...island.scenery.children];
  const t0 = performance.now();
  canvas.engine.begin({ material: 'river', x: 100, y: 100, pressure: 0.5, startedAt: t0, seed: 1 });
  canvas.engine.append(160, 110, 0.5, t0 + 50);
  canvas.engine.end();
  canvas.frame(t0 + 100);
  canvas.undo();
  canvas.frame(t0 + 200);
  const keptOverUndo = island.scenery.children.length === before.length && island.scenery.children.every((node, i) => node === before[i]);
  canvas.newPainting('reef', true);
  const reefBuilt = scenes.get('reef')!.scenery.children.length > 0;
  canvas.destroy();
  host.remove();
  return { builtAtStart, keptOverUndo, reefBuilt };
}

async function worldSheet() {
  const app = new Application();
  await app.init({ width: 1280, height: 800, antialias: true, preference: 'webgl', preserveDrawingBuffer: true, background: '#000000' });
  document.body.appendChild(app.canvas);
  const shots: WorldShot[] = [];
  const thumbs: HTMLCanvasElement[] = [];
  for (const world of worldIds) {
    for (const [width, height] of sizes) {
      const { canvas, colours } = await draw(app, world, width, height);
      if (width === 1280) thumbs.push(canvas);
      shots.push({ world, size: `${width}x${height}`, png: canvas.toDataURL('image/png'), colours });
    }
  }
  const reports = worldIds.map((world): WorldReport => {
    const view = new SceneView(builtIns.scene(world), island);
    view.layout(1280, 720, 1280, 720);
    const eraseIds = collectEraseTargets(view).map((target) => target.id);
    view.destroy();
    return { world, dark: isDarkSky(builtIns.scene(world).sky), eraseIds };
  });

  const labels = worldIds.map((world, i) => `${world}${reports[i]!.dark ? ' (dark sky)' : ''}`);
  const sheet = contactSheet(thumbs, labels, 4, { w: 400, h: 250, label: 22 }, '15px sans-serif');
  app.destroy(true);
  return { shots, reports, sheet, canvas: await canvasReport() };
}

worldSheet().then(
  (result) => {
    window.worldSheet = result;
  },
  (error: unknown) => {
    window.worldError = error instanceof Error ? (error.stack ?? error.message) : String(error);
  },
);
