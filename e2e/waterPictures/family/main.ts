// Every water kind painted through the canvas on each sky from a scripted stroke,
// with the readings the water checks make: where a kind's pixels move from one
// frame to the next, and how many of its pixels stand off the bare sky.
import { movingWaterViews } from '../../../frontend/creations/waters/movingWaterViews';
import { waterBodyViews } from '../../../frontend/creations/waters/waterBodyViews';
import type { MaterialId } from '../../../frontend/model/materialIds';
import { showFamilyPictures, type FamilyPictures, type SkyName } from '../../familyPicturePage';

const tile = { w: 320, h: 240 };
/** Where each kind's stroke runs in its tile: a waterfall falls from high up, rain and snow fall onto their line. */
const baselines: Partial<Record<MaterialId, number>> = { waterfall: 40, rain: 170, snow: 170, mist: 160 };
const baseline = (kind: MaterialId) => baselines[kind] ?? 120;
const steps = 40;
const settledMs = 6000;
/** A channel off by more than this counts as changed. */
const noise = 12;

/** The wavy stroke familyPicturePage paints, here for a reading of its own. */
function paint(p: FamilyPictures, material: MaterialId, startedAt: number): void {
  const e = p.canvas.engine;
  const x = 40;
  const y = baseline(material);
  e.begin({ material, x, y, pressure: 0.6, startedAt, seed: 5 });
  for (let i = 1; i <= steps; i += 1) e.append(x + (240 * i) / steps, y + Math.sin(i / 6) * 14, 0.6, startedAt + i * 16);
  e.end();
}

function pixels(shot: HTMLCanvasElement): Uint8ClampedArray {
  return shot.getContext('2d')!.getImageData(0, 0, shot.width, shot.height).data;
}

/** Largest shift tried, px. */
const mostShiftPx = 10;

/**
 * The settled kind's tile two frames `gapMs` apart, and the shift down the
 * picture (px, up negative) that best lays the first over the second where
 * the two differ: for each shift, the mean difference of the second from the
 * first moved by it, over the pixels that changed; and how many changed.
 */
function motion(p: FamilyPictures, kind: MaterialId, sky: SkyName, gapMs: number): { shift: number; error: number; still: number; changed: number } {
  p.canvas.engine.undoAll();
  p.useSky(sky);
  const startedAt = p.nextStart();
  paint(p, kind, startedAt);
  p.drawUntil(startedAt, startedAt + settledMs);
  const a = pixels(p.capture(0, 0, tile.w, tile.h));
  p.drawUntil(startedAt + settledMs, startedAt + settledMs + gapMs);
  const b = pixels(p.capture(0, 0, tile.w, tile.h));
  const changed: number[] = [];
  for (let i = 0; i < a.length; i += 4) {
    if (Math.max(Math.abs(a[i]! - b[i]!), Math.abs(a[i + 1]! - b[i + 1]!), Math.abs(a[i + 2]! - b[i + 2]!)) > noise) changed.push(i / 4);
  }
  const errorAt = (dy: number) => {
    let sum = 0;
    for (const k of changed) {
      const y = Math.floor(k / tile.w) - dy;
      const from = Math.min(tile.h - 1, Math.max(0, y)) * tile.w + (k % tile.w);
      for (let c = 0; c < 3; c += 1) sum += Math.abs(b[4 * k + c]! - a[4 * from + c]!);
    }
    return changed.length ? sum / changed.length : 0;
  };
  let shift = 0;
  let error = errorAt(0);
  const still = error;
  for (let dy = -mostShiftPx; dy <= mostShiftPx; dy += 1) {
    const e = errorAt(dy);
    if (e < error) {
      error = e;
      shift = dy;
    }
  }
  return { shift, error, still, changed: changed.length };
}

/** How many pixels of the settled kind's tile stand off the bare sky's. */
function standsOut(p: FamilyPictures, kind: MaterialId, sky: SkyName): number {
  p.canvas.engine.undoAll();
  p.useSky(sky);
  const startedAt = p.nextStart();
  p.drawUntil(startedAt, startedAt + 100);
  const bare = pixels(p.capture(0, 0, tile.w, tile.h));
  paint(p, kind, startedAt + 100);
  p.drawUntil(startedAt + 100, startedAt + 100 + settledMs);
  const shot = pixels(p.capture(0, 0, tile.w, tile.h));
  let off = 0;
  for (let i = 0; i < shot.length; i += 4) {
    if (Math.max(Math.abs(shot[i]! - bare[i]!), Math.abs(shot[i + 1]! - bare[i + 1]!), Math.abs(shot[i + 2]! - bare[i + 2]!)) > noise) off += 1;
  }
  return off;
}

showFamilyPictures(
  {
    views: { ...waterBodyViews, ...movingWaterViews },
    tile,
    caseMs: { growing: 420, settled: settledMs, later: settledMs + 1000, reduced: settledMs },
    baseline,
    sheet: { cols: 5, length: 200, inset: 28 },
  },
  (p) => ({
    motion: (kind: MaterialId, sky: SkyName, gapMs: number) => motion(p, kind, sky, gapMs),
    standsOut: (kind: MaterialId, sky: SkyName) => standsOut(p, kind, sky),
  }),
);
