import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { LightView, type FixtureAnimator, type FixtureFrame } from './LightView';
import { wrap } from './lightScheme';
import { lampLayout, type Lamp } from './lampLayout';

const unlit = [0xcbbd9a, 0xc9ad9a, 0xb9c2a6];
const lit = [0xffe3a8, 0xffc9a2, 0xe3f0c4];
const cones = [
  [1, 0.05],
  [0.78, 0.06],
  [0.55, 0.07],
] as const;

interface LampShape {
  /** pole height H, shade half-width S, rim y, shade height */
  H: number;
  S: number;
  rim: number;
  top: number;
}

const shapeOf = (lamp: Lamp, a: number): LampShape => {
  const H = lamp.height * a;
  const S = lamp.shade * (0.55 + 0.45 * a);
  const rim = lamp.y - 0.6 * H;
  return { H, S, rim, top: rim - 0.36 * H };
};

/** The bulb inside the shade. */
const bulbY = ({ rim, top }: LampShape) => rim - 0.24 * (rim - top);

const flickerOf = (lamp: Lamp, c: number): number => 1 + 0.03 * Math.sin(1.1 * c + lamp.phase) + 0.015 * Math.sin(2.9 * c + 2 * lamp.phase);

function drawStand(g: Graphics, lamp: Lamp, { S, rim }: LampShape): void {
  const { x, y } = lamp;
  g.ellipse(x, y, 0.55 * S, 3.2)
    .fill({ color: 0x8a6a3a })
    .stroke({ color: 0x5f4726, width: 1 });
  g.ellipse(x - 0.15 * S, y - 1, 0.25 * S, 1).fill({ color: 0xe6c88a, alpha: 0.8 });
  g.moveTo(x, y).lineTo(x, rim).stroke({ color: 0x6f5430, width: 3.2 });
  g.moveTo(x, y).lineTo(x, rim).stroke({ color: 0xc9a25e, width: 2.2 });
  g.moveTo(x - 0.5, y - 2)
    .lineTo(x - 0.5, rim)
    .stroke({ color: 0xf1dca4, width: 0.7, alpha: 0.8 });
  const knob = y - 0.45 * (y - rim);
  g.circle(x, knob, 3).fill({ color: 0xc9a25e }).stroke({ color: 0x6f5430, width: 0.8 });
  g.circle(x - 1, knob - 1, 1).fill({ color: 0xf1dca4 });
}

/** The shade at light l; the parts that follow the brightness are left to `drawShadeLight`. */
function drawShade(g: Graphics, lamp: Lamp, { S, rim, top }: LampShape, l: number): void {
  const { x } = lamp;
  const colour = mixColour(unlit[lamp.tint]!, lit[lamp.tint]!, l);
  const outline = mixColour(0x8f8268, 0xc9a25e, l);
  const topHalf = lamp.style === 2 ? 0.9 * S : 0.55 * S;
  if (lamp.style === 1) {
    // a half-ellipse dome over the rim
    const n = 16;
    const pts: number[] = [];
    for (let i = 0; i <= n; i += 1) pts.push(x - S * Math.cos((Math.PI * i) / n), rim - (rim - top) * Math.sin((Math.PI * i) / n));
    g.poly(pts).fill({ color: colour }).stroke({ color: outline, width: 1 });
  } else {
    g.poly([x - S, rim, x - topHalf, top, x + topHalf, top, x + S, rim])
      .fill({ color: colour })
      .stroke({ color: outline, width: 1 });
  }
  for (const k of [-0.5, 0, 0.5]) {
    const tx = lamp.style === 1 ? x + k * S * 0.6 : x + k * topHalf;
    const ty = lamp.style === 1 ? rim - (rim - top) * Math.sqrt(1 - (0.6 * k) ** 2) : top;
    g.moveTo(x + k * S, rim)
      .lineTo(tx, ty)
      .stroke({ color: 0xffffff, width: 0.8, alpha: 0.22 + 0.18 * l });
  }
  g.ellipse(x, rim, S, 0.16 * S).fill({ color: mixColour(0xd8c9a2, 0xfff3c6, l) });
  g.circle(x, top - 1.8, 1.8)
    .fill({ color: 0xc9a25e })
    .stroke({ color: 0x6f5430, width: 0.6 });
}

/** What of the shade follows the brightness B: the glow inside it and the rim's highlight, at B = 1 times `scale`. */
function drawShadeLight(g: Graphics, lamp: Lamp, { S, rim }: LampShape, B: number): void {
  g.ellipse(lamp.x, rim - 0.05 * S, 0.8 * S, 0.12 * S).fill({ color: 0xfffbe6, alpha: Math.min(1, 0.5 * B) });
  g.moveTo(lamp.x - 0.7 * S, rim + 0.08 * S)
    .lineTo(lamp.x + 0.2 * S, rim + 0.14 * S)
    .stroke({ color: 0xffffff, width: 0.8, alpha: Math.min(1, 0.6 * B) });
}

function drawCones(g: Graphics, lamp: Lamp, { S, rim }: LampShape, B: number): void {
  for (const [k, alpha] of cones) {
    g.poly([lamp.x - 0.95 * S * k, rim, lamp.x + 0.95 * S * k, rim, lamp.x + 2.3 * S * k, lamp.y, lamp.x - 2.3 * S * k, lamp.y]).fill({
      color: 0xffe2a0,
      alpha: Math.min(1, alpha * B),
    });
  }
}

/** The pull chain of a dome lamp, hanging from the rim at its left, `swing` px aside at its end. */
function drawChain(g: Graphics, x: number, y: number, swing: number): void {
  g.moveTo(x, y)
    .lineTo(x + swing, y + 8)
    .stroke({ color: 0xa08550, width: 0.8 });
  g.circle(x + swing, y + 8.6, 1.2).fill({ color: 0xc9a25e });
}

export class LampView extends LightView<Lamp, Lamp[]> {
  constructor(stroke: Stroke) {
    super(stroke, 'lamp', lampLayout);
  }

  protected fixtures(layout: Lamp[]): readonly Lamp[] {
    return layout;
  }

  /** `shine` while the lamp rises and lights. */
  protected drawFixture(lamp: Lamp, _i: number, f: FixtureFrame): void {
    const shape = shapeOf(lamp, f.a);
    const B = lamp.glow * f.l * flickerOf(lamp, f.c);
    drawCones(this.layer('light').moving, lamp, shape, B);
    drawStand(this.layer('stands').moving, lamp, shape);
    const shades = this.layer('shades').moving;
    drawShade(shades, lamp, shape, f.l);
    drawShadeLight(shades, lamp, shape, B);
    if (lamp.style === 1 && f.a >= 1) drawChain(shades, lamp.x + 0.6 * shape.S, shape.rim + 0.1 * shape.S, f.reduced ? 0 : 1.6 * Math.sin(1.3 * f.c + lamp.sway));
    this.drawLiving(lamp, f, shape, B);
  }

  private drawLiving(lamp: Lamp, f: FixtureFrame, shape: LampShape, B: number): void {
    const { S } = shape;
    const light = this.layer('light').glows;
    light.glow(lamp.x, lamp.y, 2.9 * S, 0.62 * S, 0xffd48a, 7 * 0.07 * B);
    light.stack(lamp.x, bulbY(shape), 3 * S, 16, 0xffe0a0, 0.015 * B);
    this.drawMotes(lamp, f, shape);
  }

  /** Three dust motes drifting down through the cone once the light is half on. */
  private drawMotes(lamp: Lamp, f: FixtureFrame, { S, rim }: LampShape): void {
    const light = this.layer('light').glows;
    if (f.reduced || f.l <= 0.5) return;
    const c = f.c;
    for (let i = 0; i < 3; i += 1) {
      const q = wrap(0.035 * c * (i + 1) + (lamp.phase * (i + 1)) / 6.28, 1);
      const y = rim + q * (lamp.y - rim);
      const x = lamp.x + 0.7 * (0.95 * S + (2.3 * S - 0.95 * S) * q) * Math.sin(0.5 * c * (i + 1) + lamp.sway + i);
      light.dot(x, y, 1.1, 0xfff2c8, 0.5 * Math.sin(Math.PI * q) * f.l);
    }
  }

  /** A settled lamp: stand and shade once; cones and the shade's glow follow the flicker by alpha; the chain swings by rotation. */
  protected settleFixture(lamp: Lamp): FixtureAnimator {
    const shape = shapeOf(lamp, 1);
    drawStand(this.layer('stands').still, lamp, shape);
    const shades = this.layer('shades');
    drawShade(shades.still, lamp, shape, 1);
    const cone = this.layer('light').piece();
    drawCones(cone, lamp, shape, 1);
    const shine = shades.piece();
    drawShadeLight(shine, lamp, shape, 1);
    let chain: Graphics | undefined;
    if (lamp.style === 1) {
      chain = shades.piece();
      drawChain(chain, 0, 0, 0);
      chain.position.set(lamp.x + 0.6 * shape.S, shape.rim + 0.1 * shape.S);
    }
    const light = this.layer('light');
    const pool = light.glowPiece(lamp.x, lamp.y, 2.9 * shape.S, 0.62 * shape.S, 0xffd48a);
    const bulb = light.glowPiece(lamp.x, bulbY(shape), 3 * shape.S, 3 * shape.S, 0xffe0a0);
    return (f) => {
      const B = lamp.glow * (f.reduced ? 1 : flickerOf(lamp, f.c));
      cone.alpha = Math.min(1, B);
      shine.alpha = Math.min(1, B);
      pool.alpha = Math.min(1, 7 * 0.07 * B);
      bulb.alpha = Math.min(1, 16 * 0.015 * B);
      if (chain) chain.rotation = f.reduced ? 0 : -Math.atan2(1.6 * Math.sin(1.3 * f.c + lamp.sway), 8);
      this.drawMotes(lamp, f, shape);
    };
  }
}
