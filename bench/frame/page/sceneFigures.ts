import { Application } from 'pixi.js';
import type { Stroke } from '../../../frontend/model/Stroke';
import { mixedStrokes } from '../../../frontend/testSupport/behaviourFixtures';
import type { SceneBehaviourName } from '../../../frontend/model/sceneBehaviourNames';
import { SceneView } from '../../../frontend/scenery/SceneView';
import { skyPresets } from '../../../frontend/scenery/skyPresets';
import { eachFrame, mean, quantile, type FigureTable } from './FigureTable';

/** The behaviours with the most to draw or sample each frame. */
const busiest: readonly SceneBehaviourName[] = [
  'wind-grass',
  'living-coral',
  'frost',
  'wildflowers',
  'sand-bloom',
  'stroke-echoes',
  'fruit-trees',
  'boats',
  'floor-reflections',
  'pollen-drift',
  'snowfall',
  'marine-snow',
];
const frameS = 1 / 60;

/** 24 strokes of every kind spread over the world, so every behaviour has something to answer. */
function strokes(): Stroke[] {
  const base = mixedStrokes();
  return Array.from({ length: 24 }, (_, i) => {
    const s = base[i % base.length]!;
    const dx = ((i * 173) % 600) - 300;
    const dy = ((i * 71) % 200) - 100;
    return { ...s, id: i + 1, seed: s.seed + i, points: s.points.map((p) => ({ ...p, x: p.x + dx, y: p.y + dy })) };
  });
}

/** The scene view's update with each of the busiest behaviours against the empty sky; `?draw` renders every frame too. */
export async function figures(query: URLSearchParams): Promise<FigureTable> {
  const draw = query.has('draw');
  const frames = Number(query.get('frames') ?? 90);
  const budgetMs = Number(query.get('budget') ?? 2000);
  const app = new Application();
  await app.init({ width: 1280, height: 720, preference: 'webgl', background: '#000000' });
  document.body.appendChild(app.canvas);
  app.ticker.stop();
  const painted = strokes();
  const rows: (string | number)[][] = [];
  let sky = 0;
  for (const name of [undefined, ...busiest]) {
    const view = new SceneView({ seed: 1, sky: skyPresets.meadow, items: name ? [{ t: 'behaviour', name }] : [] });
    view.layout(1280, 720, 1280, 720);
    app.stage.addChild(view.backdrop, view.scenery, view.foreground);
    view.update(0, false, painted);
    const times: number[] = [];
    const done = eachFrame(frames, budgetMs, (f) => {
      const start = performance.now();
      view.update(10 + (f + 1) * frameS, false, painted);
      if (draw) app.render();
      times.push(performance.now() - start);
    });
    app.stage.removeChildren();
    view.destroy();
    const average = mean(times);
    if (!name) sky = average;
    rows.push([name ?? 'empty sky', quantile(times, 0.5), quantile(times, 0.95), average, average - sky, done]);
  }
  app.destroy(true);
  return {
    title: `scene view update${draw ? ' and render' : ''}, time per frame (ms), 1280 by 720 world, 24 strokes`,
    columns: ['scene', 'median', 'p95', 'mean', 'mean - empty', 'frames'],
    digits: [0, 3, 3, 3, 3, 0],
    rows,
  };
}
