// How a kind's picture answers a gale: the kind painted twice in one world from the
// same seed, once in calm air and once along gales blowing to the right, so both
// copies sway alike on the world's clock and differ only by the wind.
import type { MaterialId } from '../../frontend/model/materialIds';
import type { FamilyPictures } from '../familyPicturePage';

/** The calm copy's stroke starts here; the gale's copy stands `apartPx` lower, beyond the gale's reach of 190 px, at the same x so that both sway alike. */
const strokeX = 40;
const apartPx = 360;
/** Each copy's picture: from this far above its stroke to this far below it, px. */
const abovePx = 215;
const belowPx = 140;
const lengthPx = 240;
const steps = 40;
/** Settled well after the gale's band has faded (2 s after its end), ms. */
const settledMs = 9000;
/** Pictures averaged, this far apart on the world's clock, ms. */
const frames = 4;
const frameGapMs = 300;

function paintWavy(p: FamilyPictures, material: MaterialId, x: number, y: number, length: number, startedAt: number, seed: number): void {
  const e = p.canvas.engine;
  e.begin({ material, x, y, pressure: 0.6, startedAt, seed });
  for (let i = 1; i <= steps; i += 1) e.append(x + (length * i) / steps, y + Math.sin(i / 6) * 14, 0.6, startedAt + i * 16);
  e.end();
}

/** Three gales drawn over each other, so the wind is near its strongest. */
const gales = 3;

/** The ink-weighted mean x of a picture's pixels, px from its left edge; NaN when it is blank. */
function inkCentreX(shot: HTMLCanvasElement): number {
  const { data, width } = shot.getContext('2d')!.getImageData(0, 0, shot.width, shot.height);
  let sum = 0;
  let weight = 0;
  for (let i = 0; i < data.length; i += 4) {
    const ink = 255 - Math.min(data[i]!, data[i + 1]!, data[i + 2]!);
    if (ink < 12) continue;
    sum += ink * ((i / 4) % width);
    weight += ink;
  }
  return weight > 0 ? sum / weight : Number.NaN;
}

/** The pixels where two pictures of one size differ by more than `noise` in a channel. */
function differing(a: HTMLCanvasElement, b: HTMLCanvasElement, noise = 8): number {
  const da = a.getContext('2d')!.getImageData(0, 0, a.width, a.height).data;
  const db = b.getContext('2d')!.getImageData(0, 0, b.width, b.height).data;
  let n = 0;
  for (let i = 0; i < da.length; i += 4) {
    if (Math.abs(da[i]! - db[i]!) > noise || Math.abs(da[i + 1]! - db[i + 1]!) > noise || Math.abs(da[i + 2]! - db[i + 2]!) > noise) n += 1;
  }
  return n;
}

export interface GaleAnswer {
  /** The gale's copy's ink centre less the calm copy's, px (positive: downwind), averaged over a few frames. */
  readonly leanPx: number;
  /** The pixels in which the two copies differ, in the last frame. */
  readonly moved: number;
}

/** How the settled kind answers gales along its stroke; `gale` false paints no gale, for a control. */
export function galeLean(p: FamilyPictures, kind: MaterialId, baseline: number, gale = true): GaleAnswer {
  p.canvas.engine.undoAll();
  p.useSky('blank');
  const startedAt = p.nextStart();
  // The gale runs from before the plant's stroke to past its end, along it, then the two copies.
  for (let k = 0; gale && k < gales; k += 1) paintWavy(p, 'gale', strokeX - 60, baseline + apartPx - 10, lengthPx + 120, startedAt + 100 * k, 3 + k);
  paintWavy(p, kind, strokeX, baseline, lengthPx, startedAt + 900, 5);
  paintWavy(p, kind, strokeX, baseline + apartPx, lengthPx, startedAt + 900, 5);
  const top = Math.max(0, baseline - abovePx);
  const height = baseline + belowPx - top;
  const width = p.canvas.app!.screen.width;
  let at = startedAt + 900 + settledMs;
  p.drawUntil(startedAt, at);
  let leanPx = 0;
  let moved = 0;
  for (let k = 0; k < frames; k += 1) {
    if (k > 0) p.drawUntil(at, (at += frameGapMs));
    const calm = p.capture(0, top, width, height, false);
    const blown = p.capture(0, top + apartPx, width, height, false);
    leanPx += (inkCentreX(blown) - inkCentreX(calm)) / frames;
    if (k === frames - 1) moved = differing(calm, blown);
  }
  return { leanPx, moved };
}
