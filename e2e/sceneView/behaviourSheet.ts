// Draws every scene behaviour in a scene of its own over its world's sky,
// with strokes painted for it to answer, and a contact sheet of all of them.
import { Application } from 'pixi.js';
import type { Stroke } from '../../frontend/model/Stroke';
import type { WorldId } from '../../frontend/model/worldIds';
import { mixedStrokes } from '../../frontend/testSupport/behaviourFixtures';
import type { Scene } from '../../frontend/model/Scene';
import { sceneBehaviourNames, type SceneBehaviourName } from '../../frontend/model/sceneBehaviourNames';
import { SceneView } from '../../frontend/scenery/SceneView';
import { skyPresets } from '../../frontend/scenery/skyPresets';
import { contactSheet } from '../contactSheet';

export interface BehaviourShot {
  readonly name: SceneBehaviourName;
  readonly png: string;
  /** Pixels that differ from the bare sky. */
  readonly changed: number;
}

const width = 640;
const height = 360;
/** The design strokes are authored for 1280 by 720. */
const scale = width / 1280;

const worlds: Readonly<Record<SceneBehaviourName, WorldId>> = {
  'bat-flight': 'night',
  'guiding-lights': 'dusk',
  'brew-bubbles': 'night',
  'painting-clock': 'cavern',
  'chapel-mist': 'dusk',
  'shooting-star': 'night',
  'rising-motes': 'valley',
  'bird-flock': 'valley',
  'planet-ground': 'planet',
  'village-lamp': 'planet',
  'planet-life': 'planet',
  'aurora-ribbon': 'dreamscape',
  'door-light': 'dreamscape',
  'floor-reflections': 'dreamscape',
  wisps: 'dreamscape',
  'fruit-trees': 'dawn',
  'lighthouse-beam': 'dusk',
  'water-glints': 'dusk',
  boats: 'dusk',
  'soaring-bird': 'desert',
  'stroke-lights': 'desert',
  'sand-veils': 'desert',
  'sand-bloom': 'desert',
  'light-shaft': 'cavern',
  'light-drop': 'cavern',
  'stroke-echoes': 'cavern',
  'passing-haze': 'tundra',
  snowfall: 'tundra',
  frost: 'tundra',
  alpenglow: 'mountains',
  'banner-cloud': 'mountains',
  eagle: 'mountains',
  'cloud-layer': 'mountains',
  'alpine-flowers': 'mountains',
  windmill: 'meadow',
  'wind-grass': 'meadow',
  wildflowers: 'meadow',
  'pollen-drift': 'meadow',
  bee: 'meadow',
  'caustic-net': 'reef',
  'light-shafts': 'reef',
  'living-coral': 'reef',
  'marine-snow': 'reef',
  'bubble-vent': 'reef',
  'table-anemone': 'reef',
};

/** World seconds at which each behaviour is shown: inside a pass for those that come and go. */
const moments: Partial<Record<SceneBehaviourName, number>> = {
  'shooting-star': 15.4,
  'bird-flock': 5,
  eagle: 10,
  'light-drop': 2.4,
  'passing-haze': 40,
  'door-light': 25.5,
  'light-shafts': 50,
};

const strokes: Stroke[] = mixedStrokes().map((s) => ({
  ...s,
  points: s.points.map((p) => ({ ...p, x: p.x * scale, y: p.y * scale, distance: p.distance * scale })),
}));

function sceneOf(name: SceneBehaviourName | undefined): Scene {
  const sky = skyPresets[name ? worlds[name] : 'blank'];
  return { seed: 7, sky, items: name ? [{ t: 'behaviour', name }] : [] };
}

export async function behaviourSheet(): Promise<{ shots: BehaviourShot[]; sheet: string }> {
  const app = new Application();
  await app.init({ width, height, antialias: true, preference: 'webgl', preserveDrawingBuffer: true, background: '#000000' });
  document.body.appendChild(app.canvas);
  const copy = document.createElement('canvas');
  copy.width = width;
  copy.height = height;
  const context = copy.getContext('2d', { willReadFrequently: true })!;

  const draw = (name: SceneBehaviourName | undefined, worldOf?: WorldId): ImageData => {
    const scene = name ? sceneOf(name) : { ...sceneOf(undefined), sky: skyPresets[worldOf!] };
    const view = new SceneView(scene);
    view.layout(width, height, width, height);
    app.stage.addChild(view.backdrop, view.scenery, view.foreground);
    const at = (name && moments[name]) ?? 12;
    for (let t = Math.max(0, at - 6); t <= at + 1e-9; t += 0.1) view.update(t, false, t < at - 5 ? [] : strokes);
    app.render();
    context.clearRect(0, 0, width, height);
    context.drawImage(app.canvas, 0, 0);
    app.stage.removeChildren();
    view.destroy();
    return context.getImageData(0, 0, width, height);
  };

  const bare = new Map<WorldId, ImageData>();
  const shots: BehaviourShot[] = [];
  const thumbs: HTMLCanvasElement[] = [];
  for (const name of sceneBehaviourNames) {
    const world = worlds[name];
    if (!bare.has(world)) bare.set(world, draw(undefined, world));
    const image = draw(name);
    const sky = bare.get(world)!.data;
    let changed = 0;
    for (let i = 0; i < image.data.length; i += 4) {
      if (Math.abs(image.data[i]! - sky[i]!) + Math.abs(image.data[i + 1]! - sky[i + 1]!) + Math.abs(image.data[i + 2]! - sky[i + 2]!) > 6) changed += 1;
    }
    const thumb = document.createElement('canvas');
    thumb.width = width;
    thumb.height = height;
    thumb.getContext('2d')!.putImageData(image, 0, 0);
    thumbs.push(thumb);
    shots.push({ name, png: thumb.toDataURL('image/png'), changed });
  }

  const sheet = contactSheet(thumbs, sceneBehaviourNames, 5, { w: 320, h: 180, label: 20 });
  app.destroy(true);
  return { shots, sheet };
}
