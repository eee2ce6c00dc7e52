import { GraphicsContext, type Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { acaciaLayout, acaciaTop, birdProgress, type Acacia, type AcaciaPad } from './acaciaLayout';
import { turnedEllipse } from './treeDrawing';
import { groundShadow, type CrownPalette } from './treePaint';
import { ShapeFrames } from './ShapeFrames';
import { TreeView, type CrownSprite, type TreePose } from './TreeView';

const palettes: readonly CrownPalette[] = [
  { main: 0x9fb85a, dark: 0x6f8a42, light: 0xc6dc82 },
  { main: 0xa8bd62, dark: 0x74904a, light: 0xcee08a },
  { main: 0x93b05a, dark: 0x66823f, light: 0xbad67c },
];
const bark = 0x77604a;
const barkShade = 0x4a3a2e;
const thornColour = 0xcdbc9c;
const underside = 0x1f3a28;
const bird = { body: 0xe0b83c, head: 0x3a2a1a, wing: 0x6a5a2a };
/** px the wing's tip rises and falls as it beats */
const flapPx = 2.4;
/** Steps of the beat the wing is traced at: about 0.2 px apart. */
const wingSteps = 25;

const paletteOf = (t: Acacia): CrownPalette => palettes[Math.min(2, Math.floor(3 * t.thorns[0]!))]!;

/**
 * The trunk, drawn upright and turned by the lean at the foot (so that it
 * grows along its own axis): shadow kept level, bark, shade, highlight, thorns.
 */
export function paintAcaciaTrunk(g: Graphics, t: Acacia): void {
  const c = Math.cos(t.lean);
  const s = Math.sin(t.lean);
  const sx = 0.1 * t.w;
  const sy = 1.5;
  turnedEllipse(g, sx * c + sy * s, -sx * s + sy * c, 0.26 * t.w, 3.2, -t.lean).fill({ color: groundShadow, alpha: 0.16 });
  const foot = 1.2 * t.girth;
  const top = 0.75 * t.girth;
  const h = t.trunk;
  g.poly([-foot, 0, -top, -h, top, -h, foot, 0], true).fill(bark).stroke({ color: barkShade, width: 1, alpha: 0.55, join: 'round' });
  g.poly([0.2 * foot, 0, 0.2 * top, -h, top, -h, foot, 0], true).fill({ color: barkShade, alpha: 0.35 });
  g.moveTo(-0.55 * foot, -2)
    .lineTo(-0.5 * top, -0.9 * h)
    .stroke({ color: mixColour(bark, 0xfff0d8, 0.5), width: 1, alpha: 0.5, cap: 'round' });
  for (let k = 0; k < 6; k += 1) {
    const y = -(0.15 + 0.13 * k) * h;
    const s = k % 2 === 0 ? -1 : 1;
    g.moveTo(s * 0.8 * t.girth, y).lineTo(s * 1.6 * t.girth, y - (2 + 2 * t.thorns[k]!));
  }
  g.stroke({ color: thornColour, width: 0.8, alpha: 0.7 });
}

/** A point (px, py) of a pad's own frame, turned by its tilt round its centre. */
function padPoint(pad: AcaciaPad, px: number, py: number, out: number[]): void {
  const c = Math.cos(pad.tilt);
  const s = Math.sin(pad.tilt);
  out.push(pad.x + px * c - py * s, pad.y + px * s + py * c);
}

/** One flat-bottomed dome of a pad with its lobes along the top and its shade below. */
function paintPad(g: Graphics, pad: AcaciaPad, pal: CrownPalette): void {
  const half = pad.width / 2;
  const th = pad.thick;
  const pts: number[] = [];
  for (let k = 0; k < 13; k += 1) {
    const q = -1 + (2 * k) / 12;
    padPoint(pad, q * half, 0.28 * th * (1 - 0.6 * q * q), pts);
  }
  for (let k = 12; k >= 0; k -= 1) {
    const q = -1 + (2 * k) / 12;
    padPoint(pad, q * half, -0.5 * th * (1 - q * q), pts);
  }
  g.poly(pts, true).fill(pal.dark);
  const ring = mixColour(pal.dark, pal.main, 0.5);
  for (const lobe of pad.lobes) {
    const l = lobe.r * pad.width * (1 - 0.35 * lobe.u * lobe.u);
    const at: number[] = [];
    padPoint(pad, lobe.u * half, -(0.22 * th * (1 - lobe.u * lobe.u) + 0.18 * th * lobe.lift), at);
    const [x, y] = at as [number, number];
    for (let m = 0; m < 5; m += 1) {
      const a = (m * 2 * Math.PI) / 5 + 3 * lobe.u;
      g.circle(x + 0.55 * l * Math.cos(a), y + 0.4 * l * Math.sin(a), 0.55 * l);
    }
    g.fill(ring);
    g.circle(x, y, 0.85 * l).fill(mixColour(pal.main, pal.dark, 0.3 * lobe.shade));
    g.circle(x - 0.22 * l, y - 0.28 * l, 0.5 * l).fill({ color: pal.light, alpha: 0.5 });
  }
  const below: number[] = [];
  padPoint(pad, 0, 0.22 * th, below);
  turnedEllipse(g, below[0]!, below[1]!, 0.85 * half, 0.1 * th, pad.tilt).fill({ color: underside, alpha: 0.22 });
}

/** The crown: limbs out to the pads, then the pads from the lowest up. */
export function paintAcaciaCrown(g: Graphics, t: Acacia): void {
  for (const [colour, extra] of [
    [barkShade, 1],
    [bark, 0],
  ] as const) {
    for (const l of t.limbs)
      g.moveTo(0, 2)
        .quadraticCurveTo(0.3 * l.ex, 0.55 * l.ey, l.ex, l.ey)
        .stroke({ color: colour, width: l.width + extra, cap: 'round' });
  }
  const pal = paletteOf(t);
  for (const pad of t.pads) paintPad(g, pad, pal);
}

/** Acacias: leaning trunks with thorns under flat umbrella pads; on half of them a bird hops out and back. */
export class AcaciaView extends TreeView<Acacia> {
  constructor(stroke: Stroke) {
    super(stroke, 'acacia', acaciaLayout, 'stamped');
  }

  /** The bird facing right: its wing over the beat (k 0 to 1 for flap -2.4 to 2.4 px), and its body with the head. */
  private readonly wing = new ShapeFrames(wingSteps, (g, k) => {
    const flap = flapPx * (2 * k - 1);
    g.moveTo(-0.5, 0)
      .quadraticCurveTo(-1.5, -(3.4 + flap), -3.6, -(1.2 - 0.5 * flap))
      .stroke({ color: bird.wing, width: 1, alpha: 0.85, cap: 'round' });
  });
  private readonly body = new GraphicsContext().ellipse(0, 0, 2.6, 1.6).fill(bird.body).circle(2.2, -0.5, 1.1).fill(bird.head);

  get acacias(): readonly Acacia[] {
    return this.layout.trees;
  }

  protected key(t: Acacia): string {
    return `${t.x}|${t.h}|${t.pads.length}|${t.lean}`;
  }

  protected paint(sprite: CrownSprite, t: Acacia): void {
    paintAcaciaTrunk(sprite.trunk.clear(), t);
    paintAcaciaCrown(sprite.art.clear(), t);
  }

  protected override pose(sprite: CrownSprite, t: Acacia, p: TreePose): void {
    super.pose(sprite, t, p);
    const c = this.trunkGrowth(p.s);
    const K = acaciaTop(t);
    sprite.trunk.rotation = t.lean;
    sprite.crown.position.set(K.x * c, K.y * c);
  }

  protected override drawLife(age: number): void {
    const stamps = this.stamps!;
    const T = age / 1000;
    const wing = this.wing.at(0.5 + 0.5 * Math.sin(26 * T));
    for (const t of this.layout.trees) {
      if (!t.bird || !this.grown(t, age)) continue;
      const q = birdProgress(t.bird, T);
      if (q < 0) continue;
      const K = acaciaTop(t);
      const pad = t.pads[0]!;
      const side = t.bird.side;
      const bx = t.x + K.x + pad.x + 0.22 * side * pad.width + side * t.bird.reach * Math.sin(Math.PI * q);
      const by = t.y + K.y + pad.y + 0.5 * pad.thick - 12 * Math.sin(Math.PI * q) - 4 * Math.sin(2 * Math.PI * q);
      const face = q < 0.5 ? side : -side;
      stamps.put(wing, bx, by, 0, face);
      stamps.put(this.body, bx, by, 0, face);
    }
  }

  override destroy(): void {
    super.destroy();
    this.wing.destroy();
    this.body.destroy();
  }
}
