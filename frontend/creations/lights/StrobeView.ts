import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { LightView, type FixtureAnimator, type FixtureFrame } from './LightView';
import { glowPiece, sizeGlow, stepAlpha } from './steppedMotion';
import { strobeChain, strobeLayout, strobeTints, type Strobe } from './strobeLayout';

const lensGrey = 0x8c95a0;
const edge = 0x1b1e22;

/** Brightness B from the idle glow and the strength of the pop or chase. */
function brightness(f: FixtureFrame, strength: number): number {
  const idle = f.reduced ? 0.5 : 0.28 * f.a;
  return idle + (1 - idle) * strength;
}

/** The head's centre: 0.7 s above the post top. */
const headAt = (st: Strobe, a: number, s: number) => ({ x: st.x, y: st.y - st.post * a - 0.7 * s });

/** Draws in the head's frame: its centre at (x, y), turned by the tilt; `restore` ends it. */
const inHead = (g: Graphics, x: number, y: number, tilt: number) => g.save().setTransform(Math.cos(tilt), Math.sin(tilt), -Math.sin(tilt), Math.cos(tilt), x, y);

/** The post, its base and the housing with its vents, at growth a; the head in a frame turned by the tilt. */
function drawStand(g: Graphics, st: Strobe, a: number): void {
  const s = st.size * (0.6 + 0.4 * a);
  const top = st.y - st.post * a;
  g.moveTo(st.x, st.y).lineTo(st.x, top).stroke({ color: 0x2e333a, width: 2.6, cap: 'round' });
  g.moveTo(st.x - 0.5, st.y)
    .lineTo(st.x - 0.5, top)
    .stroke({ color: 0x7b838e, width: 0.9, alpha: 0.8 });
  g.ellipse(st.x, st.y, 0.8 * s, 0.2 * s)
    .fill({ color: 0x3a4048 })
    .stroke({ color: edge, width: 0.8, alpha: 0.7 });
  const head = headAt(st, a, s);
  inHead(g, head.x, head.y, st.tilt);
  g.rect(-s, -0.7 * s, 2 * s, 1.4 * s)
    .fill({ color: 0x353b44 })
    .stroke({ color: edge, width: 1, alpha: 0.85 });
  g.rect(-0.9 * s, -0.63 * s, 1.8 * s, 0.21 * s).fill({ color: 0x20242a, alpha: 0.8 });
  for (let k = -2; k <= 2; k += 1) g.moveTo(0.35 * s * k, -0.63 * s).lineTo(0.35 * s * k, -0.42 * s);
  g.stroke({ color: 0x555d68, width: 0.8, alpha: 0.8 });
  g.restore();
}

/** The lens quadrilateral round the head's centre, in the head's frame. */
const lensRect = (g: Graphics, s: number) => g.rect(-0.78 * s, -0.1225 * s, 1.56 * s, 0.4725 * s);

/** The lit lens and its white streak, in the head's frame. */
function drawLitLens(g: Graphics, s: number, tint: number, alpha: number): void {
  lensRect(g, s).fill({ color: tint, alpha: 0.8 * alpha });
  g.moveTo(-0.624 * s, 0.105 * s)
    .lineTo(0.624 * s, 0.105 * s)
    .stroke({ color: 0xffffff, width: 1.6, alpha: 0.8 * alpha, cap: 'round' });
}

/** Eight thin rays from the streak's centre, the even ones long, in the head's frame turned by the tilt. */
function drawBurst(g: Graphics, s: number, tint: number, strength: number, oy = 0.105 * s): void {
  const long = s * (1.4 + 1.9 * strength);
  for (let k = 0; k < 8; k += 1) {
    const angle = (2 * Math.PI * k) / 8;
    const length = k % 2 === 0 ? long : 0.6 * long;
    const cx = Math.cos(angle);
    const cy = Math.sin(angle);
    g.moveTo(-0.1 * s * cy, oy + 0.1 * s * cx)
      .lineTo(length * cx, oy + length * cy)
      .lineTo(0.1 * s * cy, oy - 0.1 * s * cx)
      .closePath();
  }
  g.fill({ color: tint, alpha: 0.32 * strength });
}

export class StrobeView extends LightView<Strobe, Strobe[]> {
  constructor(stroke: Stroke) {
    super(stroke, 'strobe', strobeLayout);
  }

  protected fixtures(layout: Strobe[]): readonly Strobe[] {
    return layout;
  }

  private strength(st: Strobe, f: FixtureFrame): number {
    return strobeChain(st.order, this.layout.length, st.pops, f.tau / 1000, f.age / 1000, f.reduced);
  }

  private glow(st: Strobe, s: number, B: number, f: FixtureFrame): void {
    const head = headAt(st, f.a, s);
    this.layer('light').glows.stack(head.x, head.y, s * (3 + 4.5 * B), 16, strobeTints[st.tint]!, 0.003 + 0.011 * B);
  }

  protected drawFixture(st: Strobe, _i: number, f: FixtureFrame): void {
    const strength = this.strength(st, f);
    const B = brightness(f, strength);
    const s = st.size * (0.6 + 0.4 * f.a);
    const tint = strobeTints[st.tint]!;
    const stands = this.layer('stands').moving;
    drawStand(stands, st, f.a);
    const head = headAt(st, f.a, s);
    inHead(stands, head.x, head.y, st.tilt);
    lensRect(stands, s)
      .fill({ color: mixColour(lensGrey, tint, Math.min(1, B)), alpha: 0.95 })
      .stroke({ color: edge, width: 0.8, alpha: 0.8 });
    stands.restore();
    const lenses = this.layer('lenses').moving;
    inHead(lenses, head.x, head.y, st.tilt);
    drawLitLens(lenses, s, tint, B);
    if (!f.reduced && strength > 0.05) drawBurst(lenses, s, tint, strength);
    lenses.restore();
    this.glow(st, s, B, f);
  }

  /** A settled strobe: the stand once; the lens tinted, the lit lens and the burst shown by alpha and scale. */
  protected settleFixture(st: Strobe, _i: number, f: FixtureFrame): FixtureAnimator {
    const s = st.size;
    const tint = strobeTints[st.tint]!;
    const stands = this.layer('stands');
    drawStand(stands.still, st, 1);
    const head = headAt(st, 1, s);
    const lens = stands.piece();
    lensRect(lens, s).fill({ color: 0xffffff, alpha: 0.95 });
    // The outline stays dark: only the fill takes the tint.
    const outline = stands.piece();
    lensRect(outline, s).stroke({ color: edge, width: 0.8, alpha: 0.8 });
    const lenses = this.layer('lenses');
    const lit = lenses.piece();
    drawLitLens(lit, s, tint, 1);
    for (const g of [lens, outline, lit]) {
      g.position.set(head.x, head.y);
      g.rotation = st.tilt;
    }
    const burst = lenses.piece(false);
    drawBurst(burst, s, tint, 1, 0);
    burst.position.set(head.x - 0.105 * s * Math.sin(st.tilt), head.y + 0.105 * s * Math.cos(st.tilt));
    burst.rotation = st.tilt;
    const glow = glowPiece(this.layer('light'), head.x, head.y, tint, 3 * s);
    let shownTint = -1;
    const animate = (fr: FixtureFrame) => {
      const strength = this.strength(st, fr);
      const B = brightness(fr, strength);
      const t = mixColour(lensGrey, tint, Math.min(1, B));
      if (t !== shownTint) {
        lens.tint = t;
        shownTint = t;
      }
      stepAlpha(lit, B);
      const bursting = !fr.reduced && strength > 0.05;
      burst.visible = bursting;
      if (bursting) {
        burst.alpha = strength;
        burst.scale.set((1.4 + 1.9 * strength) / 3.3);
      }
      sizeGlow(glow, s * (3 + 4.5 * B));
      stepAlpha(glow, 16 * (0.003 + 0.011 * B));
    };
    animate(f);
    return animate;
  }
}
