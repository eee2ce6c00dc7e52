// The five winds' picture page: each painted by the canvas, which fades a wind from
// 600 ms after its last point over 1400 ms, so the pictures are taken early in the fade,
// when the whirls stand grown: the settled ones 960 ms after the last point.
import { windViews } from '../../../frontend/creations/wind/windViews';
import type { MaterialId } from '../../../frontend/model/materialIds';
import type { StrokePoint } from '../../../frontend/model/Stroke';
import { showFamilyPictures, type FamilyPictures } from '../../familyPicturePage';

const { clouds: _clouds, ...winds } = windViews;

/** The stroke lasts 640 ms; the winds fade from 600 ms after it: still ones are taken before. */
const grownMs = 1160;
/** The last whirl has risen 1430 ms or so into the stroke. */
const settledMs = 1600;

/**
 * One wind painted under reduced motion and taken twice, at `grownMs` and
 * 60 ms later, before the fade: a still wind's two pictures are the same.
 */
function stillPair(p: FamilyPictures, kind: MaterialId): [string, string] {
  const { canvas, capture, drawUntil } = p;
  canvas.engine.undoAll();
  p.useSky('blank');
  const startedAt = p.nextStart();
  const e = canvas.engine;
  e.begin({ material: kind, x: 40, y: 190, pressure: 0.6, startedAt, seed: 5 });
  for (let i = 1; i <= 40; i += 1) e.append(40 + i * 6, 190 + Math.sin(i / 6) * 14, 0.6, startedAt + i * 16);
  e.end();
  drawUntil(startedAt, startedAt + grownMs);
  const first = capture(0, 0, 320, 240, false).toDataURL('image/png');
  drawUntil(startedAt + grownMs, startedAt + grownMs + 60);
  return [first, capture(0, 0, 320, 240, false).toDataURL('image/png')];
}

/** Well after a twister's funnel has reached its stroke's end and stands grown, ms. */
const twisterGrownMs = 9000;

/**
 * A twister's view by itself on the world, out of reach of the canvas's fade, taken on
 * white once its funnel stands grown at its stroke's end: the canvas hides a quick
 * twister before its funnel gets there.
 */
function grownTwister(p: FamilyPictures): string {
  const { canvas, capture } = p;
  canvas.engine.undoAll();
  p.useSky('blank');
  // One frame, so that the world shows nothing else.
  const at = p.nextStart();
  p.drawUntil(at, at);
  let distance = 0;
  const points: StrokePoint[] = [];
  for (let i = 0; i <= 40; i += 1) {
    const x = 10 + i * 6;
    const y = 190 + Math.sin(i / 6) * 14;
    const q = points[i - 1];
    if (q) distance += Math.hypot(x - q.x, y - q.y);
    points.push({ x, y, time: i * 16, pressure: 0.6, speed: 0.4, distance });
  }
  const view = windViews.twister({ id: 1, material: 'twister', author: 'local', serial: 1, recipe: 1, seed: 5, startedAt: 0, points });
  (canvas.stage.content ?? canvas.app!.stage).addChild(view.container);
  view.update(twisterGrownMs, twisterGrownMs / 1000, false);
  const shot = capture(0, 0, 320, 240, false).toDataURL('image/png');
  view.destroy();
  return shot;
}

showFamilyPictures(
  {
    views: winds,
    tile: { w: 320, h: 240 },
    caseMs: { growing: 420, settled: settledMs, later: settledMs + 70, reduced: grownMs },
    // The funnels and columns stand up from their stroke: it runs low in the tile.
    baseline: () => 190,
    sheet: { cols: 3, length: 240, inset: 60 },
  },
  (p) => {
    // The brush tip fades for a second after the stroke, its motes circling on the page clock, which
    // differs from one picture to the next: hidden, as the canvas hides it while it records.
    p.canvas.captures.recording = true;
    return { stillPair: (kind: MaterialId) => stillPair(p, kind), grownTwister: () => grownTwister(p) };
  },
);
