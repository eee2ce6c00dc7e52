import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { LightView, type FixtureAnimator, type FixtureFrame } from './LightView';
import { wrap, type PolylinePoint, strokePasses } from './lightScheme';
import { spotLayout, type Spot, type SpotLayout } from './spotLayout';

const tints = [0xfff0d0, 0xdcebff, 0xffdfe8];
const beams = [
  [1, 0.045],
  [0.72, 0.05],
  [0.44, 0.06],
] as const;

interface Rig {
  /** can size h */
  h: number;
  /** the rod's length below the rail, px */
  rod: number;
  /** the lens's distance from the pivot along the beam, px */
  lens: number;
  /** half-width at the lens, px */
  T: number;
}

function rigOf(spot: Spot, a: number): Rig {
  const h = spot.size * (0.6 + 0.4 * a);
  return { h, rod: 5 * h * a, lens: 11 * h, T: 0.85 * 5.2 * h };
}

/** Clamp and hanger rod, in world px. */
function drawHanger(g: Graphics, spot: Spot, { h, rod }: Rig): void {
  g.rect(spot.x - 2.2 * h, spot.y - 1.5, 4.4 * h, 3)
    .fill({ color: 0x5b626b })
    .stroke({ color: 0x23262b, width: 0.8 });
  g.moveTo(spot.x, spot.y)
    .lineTo(spot.x, spot.y + rod)
    .stroke({ color: 0x4a5058, width: 2.2 * h });
}

/** The can and lens in the beam's frame: the pivot at the origin, the beam along +y. */
function drawCan(g: Graphics, spot: Spot, { h, lens }: Rig, l: number): void {
  const mouth = 5.2 * h;
  const back = 0.7 * mouth;
  g.poly([-back, 0, back, 0, mouth, lens, -mouth, lens]).fill({ color: 0x3a4048 }).stroke({ color: 0x1d2025, width: 1 });
  g.moveTo(-0.8 * back, 1)
    .lineTo(-0.8 * mouth, lens - 1)
    .stroke({ color: 0x8b939d, width: 1, alpha: 0.8 });
  for (const at of [0.35, 0.65]) {
    const w = back + (mouth - back) * at;
    g.moveTo(-w, lens * at)
      .lineTo(w, lens * at)
      .stroke({ color: 0x23262b, width: 1.2 });
  }
  g.rect(-0.85 * mouth, lens, 1.7 * mouth, 1.5).fill({ color: tints[spot.tint]!, alpha: 0.35 + 0.6 * l });
}

/** The beam, its edges, floor pool and lens glow in the beam's frame at light l = 1. */
function drawBeam(g: Graphics, spot: Spot, { h, lens, T }: Rig, l: number): { E: number; K: number } {
  const E = spot.reach * (0.4 + 0.6 * l);
  const K = T + 1.4 * E * Math.tan(spot.spread);
  const colour = tints[spot.tint]!;
  const y0 = lens + 1.5;
  for (const [k, alpha] of beams) g.poly([-T * k, y0, T * k, y0, K * k, y0 + E, -K * k, y0 + E]).fill({ color: colour, alpha: alpha * l });
  g.moveTo(-T, y0)
    .lineTo(-K, y0 + E)
    .moveTo(T, y0)
    .lineTo(K, y0 + E)
    .stroke({ color: colour, width: 1, alpha: 0.1 * l });
  for (let i = 0; i < 8; i += 1) g.ellipse(0, y0 + E, K * (1 - i / 8), 0.3 * K * (1 - i / 8)).fill({ color: colour, alpha: 0.06 * l });
  for (let k = 0; k < 5; k += 1) g.circle(0, y0, h * (9 - 1.6 * k)).fill({ color: colour, alpha: 0.05 * l });
  return { E, K };
}

const beamAngle = (spot: Spot, c: number, reduced: boolean) => (reduced ? spot.aim : spot.aim + spot.sweep * Math.sin(c * spot.rate + spot.phase));

export class SpotView extends LightView<Spot, SpotLayout> {
  constructor(stroke: Stroke) {
    super(stroke, 'spot', spotLayout);
  }

  protected fixtures(layout: SpotLayout): readonly Spot[] {
    return layout.spots;
  }

  protected override polyline(layout: SpotLayout): readonly PolylinePoint[] {
    return layout.rail;
  }

  /** `drawRail`: the revealed rail three times. */
  protected override drawPolyline(g: Graphics, points: readonly PolylinePoint[], count: number): void {
    if (count < 2) return;
    strokePasses(g, points, count, [
      [0.8, 0x23262b, 3.4, 0.5],
      [0, 0x3d434b, 2.8, 1],
      [-0.7, 0x8b939d, 0.9, 0.8],
    ]);
  }

  /** Dust in the beam: white motes drifting along it. */
  private drawDust(spot: Spot, rig: Rig, b: number, E: number, K: number, f: FixtureFrame, l: number): void {
    const dust = this.layer('dust').glows;
    const px = spot.x;
    const py = spot.y + rig.rod;
    const dx = -Math.sin(b);
    const dy = Math.cos(b);
    const y0 = rig.lens + 1.5;
    for (const mote of spot.motes) {
      const q = wrap(mote.along + 0.02 * f.c * mote.drift, 1);
      const across = clamp(mote.across + (f.reduced ? 0 : 0.12 * Math.sin(0.4 * f.c + mote.phase)), -0.88, 0.88);
      const along = y0 + E * q;
      const half = rig.T + (K - rig.T) * q;
      const ax = across * half;
      const alpha = f.reduced ? 0.4 * l : (0.22 + 0.22 * Math.sin(1.2 * f.c + mote.phase)) * l;
      dust.dot(px + dx * along + dy * ax, py + dy * along - dx * ax, 1, 0xffffff, alpha);
    }
  }

  /** `shine` while the spot hangs out and its beam comes on. */
  protected drawFixture(spot: Spot, _i: number, f: FixtureFrame): void {
    const rig = rigOf(spot, f.a);
    drawHanger(this.layer('cans').moving, spot, rig);
    const b = beamAngle(spot, f.c, f.reduced);
    const cans = this.layer('cans').moving;
    cans.save();
    cans.translateTransform(spot.x, spot.y + rig.rod);
    cans.rotateTransform(b);
    drawCan(cans, spot, rig, f.l);
    cans.restore();
    if (f.l <= 0.01) return;
    const light = this.layer('light').moving;
    light.save();
    light.translateTransform(spot.x, spot.y + rig.rod);
    light.rotateTransform(b);
    const { E, K } = drawBeam(light, spot, rig, f.l);
    light.restore();
    this.drawDust(spot, rig, b, E, K, f, f.l);
  }

  /** A settled spot: the hanger once; can and beam drawn once and turned by the sweep. */
  protected settleFixture(spot: Spot): FixtureAnimator {
    const rig = rigOf(spot, 1);
    const cans = this.layer('cans');
    drawHanger(cans.still, spot, rig);
    const can = cans.piece();
    drawCan(can, spot, rig, 1);
    const beam = this.layer('light').piece();
    const { E, K } = drawBeam(beam, spot, rig, 1);
    for (const g of [can, beam]) g.position.set(spot.x, spot.y + rig.rod);
    return (f) => {
      const b = beamAngle(spot, f.c, f.reduced);
      can.rotation = b;
      beam.rotation = b;
      this.drawDust(spot, rig, b, E, K, f, 1);
    };
  }
}
