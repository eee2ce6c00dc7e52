// The light family's picture page, with a readback of the pixels a torch's glow lands on.
import { lightViews } from '../../frontend/creations/lights/lightViews';
import { torchLayout } from '../../frontend/creations/lights/torchLayout';
import type { MaterialId } from '../../frontend/model/materialIds';
import { showFamilyPictures, type FamilyPictures } from '../familyPicturePage';

/**
 * Where each kind's stroke runs in its tile, px from the top: hanging kinds higher, standing ones lower;
 * sunbeams and moonbeams fall about 200 px from their seam, so theirs runs near the top to keep the feet in.
 */
const baselines: Partial<Record<MaterialId, number>> = { spot: 50, bulb: 80, chandelier: 150, sunbeam: 20, moonbeam: 24 };

type Rgb = [number, number, number];

function pixelAt(shot: HTMLCanvasElement, x: number, y: number): Rgb {
  const d = shot.getContext('2d')!.getImageData(Math.round(x), Math.round(y), 1, 1).data;
  return [d[0]!, d[1]!, d[2]!];
}

/**
 * A torch tapped at opacity `opacity` over the pale blank sky or the night sky
 * (whose creations are filtered by moonlight): the backdrop's
 * pixels before, and after, at a point inside its glow clear of the flame and
 * the stick, and at a point beside the glow.
 */
function glowReadback(p: FamilyPictures, opacity: number, sky: 'blank' | 'night'): { under: [Rgb, Rgb]; beside: [Rgb, Rgb] } {
  const { canvas, capture, drawUntil } = p;
  canvas.engine.undoAll();
  p.useSky(sky);
  const startedAt = p.nextStart();
  const x = 400;
  const y = 420;
  drawUntil(startedAt, startedAt + 200);
  const before = capture();
  const e = canvas.engine;
  e.begin({ material: 'torch', x, y, pressure: 0.6, startedAt, seed: 11, opacity });
  e.end();
  drawUntil(startedAt + 200, startedAt + 6000);
  const after = capture();
  const torch = torchLayout({ seed: 11, points: [{ x, y, time: 0, pressure: 0.6, speed: 0, distance: 0 }] })[0]!;
  // The glow's centre stands about a stick and a flame above the foot; its radius 2.5 h + 14 px.
  const cy = y - torch.height - 0.45 * torch.flame;
  const under = { x: x - 0.45 * (2.5 * torch.flame + 14), y: cy };
  const beside = { x: x + 330, y: cy };
  return {
    under: [pixelAt(before, under.x, under.y), pixelAt(after, under.x, under.y)],
    beside: [pixelAt(before, beside.x, beside.y), pixelAt(after, beside.x, beside.y)],
  };
}

showFamilyPictures(
  {
    views: lightViews,
    tile: { w: 320, h: 240 },
    caseMs: { growing: 520, settled: 9000, later: 10_250, reduced: 9000 },
    baseline: (kind) => baselines[kind] ?? 170,
    // Five narrower columns, so all fifteen kinds fit the 1280 by 720 world.
    sheet: { cols: 5, length: 200, inset: 28 },
  },
  (p) => ({ glow: (opacity: number, sky: 'blank' | 'night') => glowReadback(p, opacity, sky) }),
);
