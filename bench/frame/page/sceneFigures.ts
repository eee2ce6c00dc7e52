import { Application } from 'pixi.js';
import type { Stroke } from '../../../frontend/model/Stroke';
import { mixedStrokes } from '../../../frontend/testSupport/behaviourFixtures';
import type { SceneBehaviourName } from '../../../frontend/model/sceneBehaviourNames';
import { SceneView } from '../../../frontend/scenery/SceneView';
import { skyPresets } from '../../../frontend/scenery/skyPresets';

/** The behaviours with the most to draw or sample each frame. */
const busiest: readonly SceneBehaviourName[] = [
  'wind-grass', 'living-coral', 'frost', 'wildflowers', 'sand-bloom', 'stroke-echoes', 'fruit-trees', 'boats',
  'floor-reflections', 'pollen-drift', 'snowfall', 'marine-snow',
];
const frames = 90;
const frameS = 1 / 60;

export interface SceneFigure {
  scene: string;
  median: number;
  p95: number;
  mean: number;
}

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

export async function sceneFigures(draw: boolean): Promise<SceneFigure[]> {
  const app = new Application();
  await app.init({ width: 1280, height: 720, preference: 'webgl', background: '#000000' });
  document.body.appendChild(app.canvas);
  app.ticker.stop();
  const painted = strokes();
  const out: SceneFigure[] = [];
  for (const name of [undefined, ...busiest]) {
    const view = new SceneView({ seed: 1, sky: skyPresets.meadow, items: name ? [{ t: 'behaviour', name }] : [] });
    view.layout(1280, 720, 1280, 720);
    app.stage.addChild(view.backdrop, view.scenery, view.foreground);
    view.update(0, false, painted);
    const times: number[] = [];
    for (let f = 1; f <= frames; f += 1) {
      const start = performance.now();
      view.update(10 + f * frameS, false, painted);
      times.push(performance.now() - start);
      if (draw) app.render();
    }
    app.stage.removeChildren();
    view.destroy();
    const mean = times.reduce((sum, t) => sum + t, 0) / times.length;
    times.sort((a, b) => a - b);
    out.push({ scene: name ?? 'empty sky', median: times[Math.floor(times.length / 2)]!, p95: times[Math.floor(0.95 * times.length)]!, mean });
  }
  app.destroy(true);
  return out;
}
