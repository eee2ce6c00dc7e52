// A page that reads a world file carrying its own scene, draws it with the
// scene view and reports what it drew and what the hit tests found.
import { Application, Graphics, Sprite, Texture, TilingSprite } from 'pixi.js';
import { readWorld } from '../../frontend/model/readWorld';
import { collectEraseTargets } from '../../frontend/scenery/collectEraseTargets';
import { hitsDisc } from '../../frontend/scenery/hitsDisc';
import { CanvasPixels, hitsPoint } from '../../frontend/scenery/hitsPoint';
import { SceneView } from '../../frontend/scenery/SceneView';

interface Check {
  readonly name: string;
  readonly ok: boolean;
  readonly detail: string;
}

declare global {
  interface Window {
    sceneChecks?: readonly Check[];
    sceneError?: string;
    behaviourSheet?: Awaited<ReturnType<typeof import('./behaviourSheet').behaviourSheet>>;
  }
}

const width = 640;
const height = 480; // unit = min(480, 480) / 100 = 4.8 px
const pixels = new CanvasPixels();

const worldFile = {
  version: 9,
  width,
  height,
  world: 'island',
  strokes: [],
  scene: {
    seed: 5,
    sky: {
      base: '#204060',
      gradient: [
        [0, '#102030'],
        [1, '#3070a0'],
      ],
      glows: [{ x: 0.5, y: 0.2, color: '255,240,200', alpha: 0.5, reach: 1.6 }],
    },
    items: [
      {
        t: 'group',
        id: 'block',
        x: 0.25,
        y: 0.5,
        items: [
          {
            k: 'poly',
            pts: [
              [-10, -10],
              [10, -10],
              [10, 10],
              [-10, 10],
            ],
            c: '#ff0000',
          },
        ],
      },
      {
        t: 'group',
        x: 0.5,
        y: 0.75,
        items: [
          {
            k: 'line',
            pts: [
              [-20, 0],
              [20, 0],
            ],
            c: '#00ff00',
            w: 0.25,
          },
        ],
      },
      { t: 'light', x: 0.75, y: 0.5, rx: 10, ry: 10, rgb: '255,255,255', a: 1 },
    ],
  },
};

async function run(): Promise<Check[]> {
  const read = readWorld(JSON.parse(JSON.stringify(worldFile)), performance.now());
  const scene = read?.frame.scene;
  if (!scene) throw new Error('The world file was refused');
  const app = new Application();
  await app.init({ width, height, antialias: true, preference: 'webgl', preserveDrawingBuffer: true, background: '#000000' });
  document.body.appendChild(app.canvas);
  const view = new SceneView(scene);
  view.layout(width, height, width, height);
  app.stage.addChild(view.backdrop, view.scenery, view.foreground);
  view.update(0, false, []);
  app.render();

  const copy = document.createElement('canvas');
  copy.width = width;
  copy.height = height;
  const context = copy.getContext('2d')!;
  context.drawImage(app.canvas, 0, 0);
  const pixel = (x: number, y: number) => Array.from(context.getImageData(x, y, 1, 1).data);

  const checks: Check[] = [];
  const check = (name: string, ok: boolean, detail: unknown) => checks.push({ name, ok, detail: JSON.stringify(detail) });

  const sky = pixel(20, 20);
  check('draws the sky', sky[2]! > sky[0]! && sky[2]! > 30, sky);
  const block = pixel(160, 240);
  check('draws a group shape', block[0]! > 200 && block[1]! < 60 && block[2]! < 60, block);
  const line = view.scenery.children[1]!.children[0] as Graphics;
  check('draws the thin line', pixel(320, 360)[1]! > pixel(320, 366)[1]!, [pixel(320, 360), pixel(320, 366)]);

  const light = view.scenery.children[2] as Sprite;
  check('hits a glow where it is opaque', hitsPoint(light, { x: 480, y: 240 }, pixels, view.geometry), light.getBounds());
  check('misses a glow at a transparent pixel inside its bounds', !hitsPoint(light, { x: 480 - 47, y: 240 - 47 }, pixels, view.geometry), light.getBounds());
  check('hits the thin line on it', hitsPoint(line, { x: 320, y: 360.4 }, pixels, view.geometry), line.getBounds());
  check('misses beside the thin line', !hitsPoint(line, { x: 320, y: 362 }, pixels, view.geometry), line.getBounds());
  check('finds the thin line with a disc reaching it', hitsDisc(line, { x: 320, y: 368 }, 8.5, pixels, view.geometry), null);
  check('misses the thin line with a disc short of it', !hitsDisc(line, { x: 320, y: 372 }, 8, pixels, view.geometry), null);
  check(
    'misses the sky as an erase target',
    collectEraseTargets(view).every((t) => t.node !== view.background),
    null,
  );
  check(
    'lists the named block and the drawn leaves',
    JSON.stringify(collectEraseTargets(view).map((t) => t.id)) === JSON.stringify(['block', '@erase/world/1/0', '@erase/world/2']),
    collectEraseTargets(view).map((t) => t.id),
  );

  // A tiling sprite whose 8 px tile is opaque only in its left half.
  const tile = document.createElement('canvas');
  tile.width = 8;
  tile.height = 8;
  const tileContext = tile.getContext('2d')!;
  tileContext.fillStyle = '#ffffff';
  tileContext.fillRect(0, 0, 4, 8);
  const tiles = new TilingSprite({ texture: Texture.from(tile), width: 64, height: 16 });
  tiles.position.set(10, 400);
  view.geometry.recordPicture(tiles, tile);
  view.scenery.addChild(tiles);
  check('hits a tiling sprite on an opaque tile pixel', hitsPoint(tiles, { x: 10 + 17, y: 405 }, pixels, view.geometry), null);
  check('misses a tiling sprite on a transparent tile pixel', !hitsPoint(tiles, { x: 10 + 21, y: 405 }, pixels, view.geometry), null);
  check(
    'lists the tiling sprite as an erase target',
    collectEraseTargets(view).some((t) => t.node === tiles),
    null,
  );
  return checks;
}

const sheet = new URLSearchParams(location.search).has('behaviours');
(sheet
  ? import('./behaviourSheet').then(async (m) => {
      window.behaviourSheet = await m.behaviourSheet();
      return [];
    })
  : run()
).then(
  (checks) => {
    window.sceneChecks = checks;
  },
  (error: unknown) => {
    window.sceneError = String(error instanceof Error ? (error.stack ?? error.message) : error);
  },
);
