import { composeCreations } from '../../../frontend/app/composeCreations';
import { PaintingCanvas } from '../../../frontend/canvas/PaintingCanvas';
import { screenEffects, type EffectName } from '../../../frontend/model/effectNames';
import type { MaterialId } from '../../../frontend/model/materialIds';
import { allMoods, type MoodId } from '../../../frontend/model/moodIds';

/** Virtual ms between measured frames: a 60 Hz display. */
const frameMs = 1000 / 60;
const waters: readonly MaterialId[] = ['river', 'lake', 'pond', 'stream'];

export interface MoodFigure {
  /** the mood, or the screen effects painted over the world */
  look: string;
  /** script time of the frame step plus the renderer's CPU time, ms */
  mean: number;
  median: number;
  p95: number;
}

function paint(canvas: PaintingCanvas, material: MaterialId, s: number, t0: number): void {
  const x = 40 + ((s * 97) % 1000);
  const y = 60 + ((s * 53) % 600);
  canvas.engine.begin({ material, x, y, pressure: 0.5, startedAt: t0, seed: s + 1 });
  for (let p = 1; p < 24; p += 1) canvas.engine.append(x + p * 8, y + Math.sin(p / 4) * 30, 0.5, t0 + p * 16);
  canvas.engine.end();
}

/** Frame cost of a settled world of 50 water strokes under each mood, then with screen-effect strokes. */
export async function moodFigures(frames: number): Promise<MoodFigure[]> {
  const host = document.getElementById('host')!;
  const canvas = new PaintingCanvas(host, composeCreations(() => undefined), () => undefined);
  await canvas.init();
  canvas.app!.ticker.stop();
  const t0 = performance.now() - 20000;
  for (let s = 0; s < 50; s += 1) paint(canvas, waters[s % waters.length]!, s, t0);
  let now = performance.now();
  canvas.frame(now);
  canvas.app!.render();
  const out: MoodFigure[] = [];
  const measure = (look: string) => {
    const times: number[] = [];
    for (let f = 0; f < frames; f += 1) {
      now += frameMs;
      const start = performance.now();
      canvas.frame(now);
      canvas.app!.render();
      times.push(performance.now() - start);
    }
    const mean = times.reduce((sum, t) => sum + t, 0) / times.length;
    times.sort((a, b) => a - b);
    out.push({ look, mean, median: times[Math.floor(times.length / 2)]!, p95: times[Math.floor(0.95 * times.length)]! });
  };
  const moods: readonly MoodId[] = allMoods;
  for (const mood of moods) {
    canvas.setMood(mood);
    measure(mood);
  }
  canvas.setMood('natural');
  const effect = (name: EffectName, s: number) => paint(canvas, `fx-${name}`, s, now - 5000);
  for (const [i, name] of screenEffects.entries()) {
    effect(name, 100 + i);
    measure(`fx-${name}`);
    canvas.undo();
  }
  screenEffects.forEach((name, i) => effect(name, 100 + i));
  measure('all ten effects');
  canvas.setMood('noir');
  measure('all ten + noir');
  canvas.destroy();
  host.replaceChildren();
  return out;
}
