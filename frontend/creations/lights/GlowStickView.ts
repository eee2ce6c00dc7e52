import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { LightView, type FixtureAnimator, type FixtureFrame } from './LightView';
import { glowPiece } from './steppedMotion';
import { glowstickLayout, snapMs, stickColours, stickSnap, type Stick } from './glowstickLayout';

/** By then the snap has died to 0.2 % of its flash, ms. */
const snapSettledMs = 6.2 * snapMs;

/** The stick's shallow arc: 10 points from end to end. */
function stickLine(s: Stick, length: number, bend: number): { x: number; y: number }[] {
  const ux = Math.cos(s.angle);
  const uy = Math.sin(s.angle);
  return Array.from({ length: 10 }, (_, k) => {
    const u = (2 * k) / 9 - 1;
    const off = bend * (1 - u * u);
    return { x: s.x + ((u * length) / 2) * ux - off * uy, y: s.y + ((u * length) / 2) * uy + off * ux };
  });
}

function trace(g: Graphics, pts: readonly { x: number; y: number }[], dx = 0, dy = 0): Graphics {
  g.moveTo(pts[0]!.x + dx, pts[0]!.y + dy);
  for (let i = 1; i < pts.length; i += 1) g.lineTo(pts[i]!.x + dx, pts[i]!.y + dy);
  return g;
}

const round = { cap: 'round', join: 'round' } as const;

/** `shine` of one stick at growth a, snap brightness D and bend factor. */
function drawStick(light: Graphics, plastic: Graphics, glow: Graphics, s: Stick, a: number, bright: number, bendBy: number): { x: number; y: number }[] {
  const colour = stickColours[s.colour]!;
  const W = s.width;
  const pts = stickLine(s, s.length * (0.5 + 0.5 * a), s.bend * bendBy);
  const k = bright * a;
  for (const [extra, alpha] of [
    [26, 0.03],
    [16, 0.05],
    [9, 0.08],
  ] as const)
    trace(light, pts).stroke({ color: colour, width: W + extra, alpha: alpha * k, ...round });
  const nx = -Math.sin(s.angle);
  const ny = Math.cos(s.angle);
  trace(plastic, pts).stroke({ color: mixColour(colour, 0x000000, 0.45), width: W + 2, alpha: 0.55, ...round });
  trace(plastic, pts).stroke({ color: mixColour(colour, 0xffffff, 0.15), width: W, alpha: 0.85, ...round });
  const band = pts[3]!;
  plastic.moveTo(band.x - 0.7 * W * nx, band.y - 0.7 * W * ny).lineTo(band.x + 0.7 * W * nx, band.y + 0.7 * W * ny);
  plastic.stroke({ color: mixColour(colour, 0x000000, 0.5), width: 1.1, alpha: 0.8 });
  for (const end of [pts[0]!, pts[9]!]) plastic.circle(end.x, end.y, 0.55 * W).fill({ color: mixColour(colour, 0xffffff, 0.55), alpha: 0.9 });
  trace(plastic, pts, -0.28 * W * nx, -0.28 * W * ny).stroke({ color: 0xffffff, width: Math.max(0.7, 0.14 * W), alpha: 0.55, ...round });
  trace(glow, pts).stroke({ color: colour, width: 0.8 * W, alpha: Math.min(1, 0.85 * bright), ...round });
  trace(glow, pts).stroke({ color: mixColour(colour, 0xffffff, 0.78), width: 0.38 * W, alpha: 0.9, ...round });
  return pts;
}

export class GlowStickView extends LightView<Stick, Stick[]> {
  constructor(stroke: Stroke) {
    super(stroke, 'glowstick', glowstickLayout);
  }

  protected fixtures(layout: Stick[]): readonly Stick[] {
    return layout;
  }

  protected override settlesAt(): number {
    return snapSettledMs;
  }

  /** The bead of light that runs along the stick. */
  private pulse(s: Stick, pts: readonly { x: number; y: number }[], f: FixtureFrame): void {
    if (f.reduced) return;
    const q = (((f.c * s.rate + s.phase) % 1) + 1) % 1;
    const at = pts[Math.min(9, Math.floor(10 * q))]!;
    this.layer('glow').glows.dot(at.x, at.y, 0.7 * s.width, 0xffffff, 0.22 * Math.sin(Math.PI * q));
  }

  protected drawFixture(s: Stick, _i: number, f: FixtureFrame): void {
    const snap = stickSnap(f.tau, f.reduced);
    const pts = drawStick(this.layer('light').moving, this.layer('plastic').moving, this.layer('glow').moving, s, f.a, snap.bright, snap.bend);
    const length = s.length * (0.5 + 0.5 * f.a);
    this.layer('light').glows.stack(s.x, s.y, 0.95 * length, 6, stickColours[s.colour]!, 0.018 * snap.bright * f.a);
    this.pulse(s, pts, f);
  }

  /** A settled stick is drawn once; only its bead of light moves. */
  protected settleFixture(s: Stick): FixtureAnimator {
    const pts = drawStick(this.layer('light').still, this.layer('plastic').still, this.layer('glow').still, s, 1, 1, 1);
    glowPiece(this.layer('light'), s.x, s.y, stickColours[s.colour]!, 0.95 * s.length).alpha = 6 * 0.018;
    return (f) => this.pulse(s, pts, f);
  }
}
