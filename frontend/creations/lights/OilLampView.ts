import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { LightView, type FixtureAnimator, type FixtureFrame } from './LightView';
import { flameShape } from './lightScheme';
import { oillampLayout, type OilLamp } from './oillampLayout';

const dark = 0x7d5a28;
const main = 0xc99b48;
const light = 0xf6dfa2;
const oils = [0xe9a73c, 0xd98b32, 0xe08f58];
/** The font's half-width for its half-height 0.88 u. */
const fontWide = 1.15;
/** The ripples have grown in by then, ms. */
const ripplesInMs = 2100;

interface Frame {
  u: number;
  /** font centre y */
  m: number;
  /** the burner's top y */
  burner: number;
  /** chimney height, px */
  chimney: number;
}

function shapeOf(lamp: OilLamp, a: number): Frame {
  const u = lamp.size * (0.55 + 0.45 * a);
  const m = lamp.y - 1.65 * u;
  return { u, m, burner: m - 0.88 * u - 0.34 * u, chimney: 3.3 * u * lamp.chimney * a };
}

const flickerOf = (lamp: OilLamp, c: number) => 1 + 0.06 * Math.sin(c * lamp.rate + lamp.phase) + 0.04 * Math.sin(2.3 * c * lamp.rate + 1.3 * lamp.phase);
const swayOf = (lamp: OilLamp, u: number, c: number) => 0.08 * u * lamp.draught * Math.sin(0.5 * c * lamp.rate + lamp.phase);

function drawBrass(g: Graphics, lamp: OilLamp, { u, m, burner }: Frame): void {
  const { x, y } = lamp;
  const footTop = y - 0.28 * u;
  g.ellipse(x, y, 0.95 * u, 0.22 * u)
    .fill({ color: main })
    .stroke({ color: dark, width: 0.8 });
  g.poly([x - 0.8 * u, y, x - 0.3 * u, footTop, x + 0.3 * u, footTop, x + 0.8 * u, y])
    .fill({ color: main })
    .stroke({ color: dark, width: 0.8 });
  g.moveTo(x - 0.55 * u, y - 0.05 * u)
    .lineTo(x - 0.25 * u, footTop + 0.04 * u)
    .stroke({ color: light, width: 0.8, alpha: 0.8 });
  // stem from the foot to the font
  g.rect(x - 0.22 * u, m + 0.82 * u, 0.44 * u, footTop - m - 0.82 * u)
    .fill({ color: main })
    .stroke({ color: dark, width: 0.6 });
  const h = lamp.hand;
  const hx = x + h * fontWide * u * 0.9;
  g.moveTo(hx, m - 0.3 * u).bezierCurveTo(x + h * 1.75 * u, m - 0.5 * u, x + h * 1.75 * u, m + 0.5 * u, hx, m + 0.4 * u);
  g.stroke({ color: dark, width: 2.2 });
  g.moveTo(hx, m - 0.3 * u).bezierCurveTo(x + h * 1.75 * u, m - 0.5 * u, x + h * 1.75 * u, m + 0.5 * u, hx, m + 0.4 * u);
  g.stroke({ color: main, width: 1.4 });
  const top = m - 0.88 * u;
  g.ellipse(x, top, 0.42 * u, 0.12 * u)
    .fill({ color: main })
    .stroke({ color: dark, width: 0.7 });
  g.rect(x - 0.3 * u, burner, 0.6 * u, top - burner)
    .fill({ color: main })
    .stroke({ color: dark, width: 0.7 });
  g.moveTo(x - 0.2 * u, burner + 0.05 * u)
    .lineTo(x - 0.2 * u, top - 0.02 * u)
    .stroke({ color: light, width: 0.7, alpha: 0.8 });
  g.rect(x - 0.09 * u, burner - 0.22 * u, 0.18 * u, 0.22 * u).fill({ color: 0xe8dcc0 });
}

/** The oil inside the font up to its level, its surface rippled by `ripple` (px), at light l. */
function drawOil(g: Graphics, lamp: OilLamp, { u, m }: Frame, l: number, ripple: (j: number) => number): void {
  const bottom = m + 0.88 * u;
  const level = bottom - 2 * 0.88 * u * lamp.oil;
  const points: number[] = [];
  const n = 12;
  for (let j = 0; j <= n; j += 1) {
    const x = lamp.x - fontWide * u + (2 * fontWide * u * j) / n;
    const dy = (x - lamp.x) / (fontWide * u);
    const half = 0.88 * u * Math.sqrt(Math.max(0, 1 - dy * dy));
    points.push(x, Math.max(level + ripple(j), m - half));
  }
  for (let j = n; j >= 0; j -= 1) {
    const x = lamp.x - fontWide * u + (2 * fontWide * u * j) / n;
    const dy = (x - lamp.x) / (fontWide * u);
    points.push(x, m + 0.88 * u * Math.sqrt(Math.max(0, 1 - dy * dy)));
  }
  g.poly(points).fill({ color: oils[lamp.tint]!, alpha: 0.62 + 0.2 * l });
  g.ellipse(lamp.x, (level + bottom) / 2, 0.6 * u, 0.25 * (bottom - level)).fill({ color: 0xffe1a0, alpha: 0.35 * l });
}

function drawGlass(g: Graphics, lamp: OilLamp, f: Frame, l: number): void {
  const { x } = lamp;
  const { u, m, burner, chimney } = f;
  g.ellipse(x, m, fontWide * u, 0.88 * u)
    .fill({ color: 0xdbe9ee, alpha: 0.28 })
    .stroke({ color: 0xa9c7d1, width: 1 });
  g.moveTo(x - 0.75 * u, m - 0.35 * u)
    .quadraticCurveTo(x - 0.85 * u, m + 0.2 * u, x - 0.5 * u, m + 0.55 * u)
    .stroke({ color: 0xffffff, width: 1, alpha: 0.7 });
  g.circle(x + 0.45 * u, m - 0.5 * u, 0.12 * u).fill({ color: 0xffffff, alpha: 0.8 });
  if (chimney <= 2) return;
  const at = [0, 0.28, 0.68, 1];
  const half = [0.36, 0.62, 0.44, 0.4];
  const left = at.map((k, i) => [x - half[i]! * u, burner - k * chimney]);
  const right = at.map((k, i) => [x + half[i]! * u, burner - k * chimney]).reverse();
  g.poly([...left, ...right].flat())
    .fill({ color: 0xe9f2f4, alpha: 0.16 + 0.14 * l })
    .stroke({ color: 0xb4cdd6, width: 0.9 });
  g.moveTo(x - 0.45 * u, burner - 0.2 * chimney)
    .lineTo(x - 0.3 * u, burner - 0.85 * chimney)
    .stroke({ color: 0xffffff, width: 0.8, alpha: 0.6 });
  g.ellipse(x, burner - chimney, 0.36 * u, 0.08 * u).fill({ color: 0x4a4036, alpha: 0.5 });
}

/** Three nested teardrops with their base at (x, y), height h, swayed by `sway` px. */
function drawFlame(g: Graphics, x: number, y: number, u: number, h: number, sway: number): void {
  const w = 0.24 * u;
  for (const [e, k, colour, alpha] of [
    [1, 1, 0xff9a2e, 0.9],
    [0.65, 0.78, 0xffd24f, 0.95],
    [0.32, 0.44, 0xfff3c0, 1],
  ] as const) {
    flameShape(g, x, y, x + e * sway, k * h, e * w, 1.1, 0.6, 0.4 * sway);
    g.fill({ color: colour, alpha });
  }
}

export class OilLampView extends LightView<OilLamp, OilLamp[]> {
  constructor(stroke: Stroke) {
    super(stroke, 'oillamp', oillampLayout);
  }

  protected fixtures(layout: OilLamp[]): readonly OilLamp[] {
    return layout;
  }

  protected override settlesAt(): number {
    return ripplesInMs;
  }

  /** `burn` while the lamp grows and lights. */
  protected drawFixture(lamp: OilLamp, _i: number, f: FixtureFrame): void {
    const shape = shapeOf(lamp, f.a);
    const { u } = shape;
    const glass = this.layer('glass').moving;
    drawGlass(glass, lamp, shape, f.l);
    const grow = Math.min(1, f.tau / 3000 + 0.3);
    drawOil(glass, lamp, shape, f.l, (j) => (f.reduced ? 0 : 0.8 * Math.sin(0.9 * j + 1.6 * f.c + lamp.phase) * grow));
    drawBrass(this.layer('metal').moving, lamp, shape);
    const F = f.reduced ? 1 : flickerOf(lamp, f.c);
    const h = 1.55 * u * lamp.draught ** 0.3 * f.l * F;
    if (h > 0.6 && shape.chimney > 2) {
      const fire = this.layer('fire').moving;
      drawFlame(fire, lamp.x, shape.burner - 1, u, h, f.reduced ? 0 : swayOf(lamp, u, f.c));
      fire.ellipse(lamp.x, shape.burner - 1, 0.8 * 0.24 * u, 0.55 * 0.24 * u).fill({ color: 0x6f9bd1, alpha: 0.6 * f.l });
    }
    this.drawLight(lamp, shape, f.l, F, h);
  }

  private drawLight(lamp: OilLamp, { u, m, burner }: Frame, l: number, F: number, h: number): void {
    const glows = this.layer('light').glows;
    glows.stack(lamp.x, burner - 0.5 * h, 5.2 * u, 18, 0xffbc58, 0.015 * l * F);
    glows.dot(lamp.x, m, 1.4 * u, 0xffc060, 0.1 * l);
    glows.glow(lamp.x, lamp.y, 3.8 * u, 0.75 * u, 0xffb54c, 7 * 0.08 * l * F);
  }

  /** A settled lamp: brass and glass once; the oil bobs and the flame stretches and sways as pieces. */
  protected settleFixture(lamp: OilLamp): FixtureAnimator {
    const shape = shapeOf(lamp, 1);
    const { u } = shape;
    const glass = this.layer('glass');
    drawGlass(glass.still, lamp, shape, 1);
    const oil = glass.piece();
    const bottom = shape.m + 0.88 * u;
    drawOil(oil, lamp, { ...shape, m: shape.m - bottom }, 1, (j) => 0.8 * Math.sin(0.9 * j + lamp.phase));
    oil.position.set(0, bottom);
    drawBrass(this.layer('metal').still, lamp, shape);
    const fire = this.layer('fire');
    const h0 = 1.55 * u * lamp.draught ** 0.3;
    const flame = fire.piece();
    drawFlame(flame, 0, 0, u, h0, 0);
    flame.position.set(lamp.x, shape.burner - 1);
    fire.still.ellipse(lamp.x, shape.burner - 1, 0.8 * 0.24 * u, 0.55 * 0.24 * u).fill({ color: 0x6f9bd1, alpha: 0.6 });
    const oilDepth = Math.max(1, 2 * 0.88 * u * lamp.oil);
    const light = this.layer('light');
    const round = light.glowPiece(lamp.x, shape.burner - 0.5 * h0, 5.2 * u, 5.2 * u, 0xffbc58);
    light.still.circle(lamp.x, shape.m, 1.4 * u).fill({ color: 0xffc060, alpha: 0.1 });
    const pool = light.glowPiece(lamp.x, lamp.y, 3.8 * u, 0.75 * u, 0xffb54c);
    return (f) => {
      const F = f.reduced ? 1 : flickerOf(lamp, f.c);
      flame.scale.y = F;
      flame.skew.x = f.reduced ? 0 : -Math.atan2(swayOf(lamp, u, f.c), h0 * F);
      // the surface rises and falls by the ripples' 0.8 px
      oil.scale.y = f.reduced ? 1 : 1 + (0.8 * Math.sin(1.6 * f.c + lamp.phase)) / oilDepth;
      round.alpha = 18 * 0.015 * F;
      pool.alpha = 7 * 0.08 * F;
    };
  }
}
