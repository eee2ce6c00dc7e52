import { strokePasses } from './lightScheme';
import { Sprite, type Graphics } from 'pixi.js';
import { discTexturePx } from '../drawing/DiscTextures';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { LightView, type FixtureAnimator, type FixtureFrame } from './LightView';
import type { PolylinePoint } from './lightScheme';
import { bulbLayout, type Bulb, type BulbLayout } from './bulbLayout';

/** The damped swing has died to under 0.1 % by then: the bulb only sways, ms. */
const swingDiesMs = 8000;

/** Swing angle w: a damped swing after the drop, then a gentle sway. */
const swingOf = (b: Bulb, c: number, reduced: boolean): number =>
  reduced ? 0 : 0.3 * Math.exp(-c / 1.2) * Math.cos(5.5 * c) + 0.05 * Math.sin(1.1 * c + b.sway) + 0.015 * Math.sin(2.3 * c + 2 * b.sway);

const brightnessOf = (b: Bulb, c: number, l: number, reduced: boolean): number =>
  reduced ? l : l * (1 + 0.025 * Math.sin(c * b.rate + b.phase) + 0.015 * Math.sin(2.7 * c * b.rate + b.phase));

interface Hang {
  /** flex length, px */
  flex: number;
  /** glass radius, px */
  r: number;
  /** distance of the glass centre below the cord point, px */
  centre: number;
}

function hangOf(b: Bulb, a: number): Hang {
  const r = b.size * (0.7 + 0.3 * a);
  const flex = b.drop * a;
  return { flex, r, centre: flex + 0.8 * r + 1.05 * r };
}

/** Flex, socket, neck and globe in the bulb's own frame: the cord point at the origin, hanging along +y. */
function drawGlass(g: Graphics, { flex, r, centre }: Hang, l: number): void {
  g.moveTo(0, 0).lineTo(0, flex).stroke({ color: 0x4a4440, width: 1.1 });
  const s0 = flex;
  const s1 = flex + 0.8 * r;
  g.poly([-0.3 * r, s0, 0.3 * r, s0, 0.38 * r, s1, -0.38 * r, s1])
    .fill({ color: 0x6b5a46 })
    .stroke({ color: 0x3a2f24, width: 0.8 });
  g.rect(-0.36 * r, s0 + 0.45 * r, 0.72 * r, 0.16 * r).fill({ color: 0xc9a25e });
  g.poly([-0.34 * r, s1, 0.34 * r, s1, 0.62 * r, s1 + 0.5 * r, -0.62 * r, s1 + 0.5 * r]).fill({ color: 0xf1eadc, alpha: 0.25 + 0.25 * l });
  g.circle(0, centre, r)
    .fill({ color: mixColour(0xe6efef, 0xfff0c8, l), alpha: 0.28 + 0.34 * l })
    .stroke({ color: 0xc4b89c, width: 1.1 });
  g.moveTo(-0.62 * r, centre - 0.2 * r)
    .quadraticCurveTo(-0.6 * r, centre - 0.65 * r, -0.2 * r, centre - 0.78 * r)
    .stroke({ color: 0xffffff, width: 1, alpha: 0.75 });
}

/** Support wires, filament and the lit core at brightness g and light l, in the bulb's frame. */
function drawLit(g: Graphics, { flex, r, centre }: Hang, gl: number, l: number): void {
  const neck = flex + 0.9 * r;
  for (const side of [-1, 1])
    g.moveTo(side * 0.15 * r, neck)
      .lineTo(side * 0.28 * r, centre)
      .stroke({ color: 0x9a8f7e, width: 0.7 });
  const kinks = 4;
  g.moveTo(-0.28 * r, centre);
  for (let k = 1; k <= kinks; k += 1) g.lineTo(-0.28 * r + (0.56 * r * k) / (kinks + 1), centre + (k % 2 === 1 ? -0.14 : 0.14) * r);
  g.lineTo(0.28 * r, centre).stroke({ color: mixColour(0x6b3b1a, 0xffe9a8, Math.min(1, gl)), width: 1.2 + 0.6 * gl });
  g.circle(0, centre, 0.55 * r).fill({ color: mixColour(0xff7a30, 0xfff4cf, l), alpha: Math.min(1, 0.35 * gl) });
  g.circle(0, centre, 0.22 * r).fill({ color: 0xffffff, alpha: Math.min(1, 0.65 * gl) });
}

export class BulbView extends LightView<Bulb, BulbLayout> {
  constructor(stroke: Stroke) {
    super(stroke, 'bulb', bulbLayout);
  }

  protected fixtures(layout: BulbLayout): readonly Bulb[] {
    return layout.bulbs;
  }

  protected override polyline(layout: BulbLayout): readonly PolylinePoint[] {
    return layout.cord;
  }

  /** `drawCord`: the revealed cord three times, shadow, body and sheen. */
  protected override drawPolyline(g: Graphics, points: readonly PolylinePoint[], count: number): void {
    if (count < 2) return;
    strokePasses(g, points, count, [
      [0.5, 0x2a2623, 2, 0.55],
      [0, 0x4a4440, 1.4, 1],
      [-0.5, 0x8c847a, 0.6, 0.7],
    ]);
  }

  protected override settlesAt(): number {
    return swingDiesMs;
  }

  private drawLight(b: Bulb, hang: Hang, w: number, gl: number, l: number): void {
    const glows = this.layer('light').glows;
    const x = b.x - Math.sin(w) * hang.centre;
    const y = b.y + Math.cos(w) * hang.centre;
    glows.stack(x, y, 7.5 * hang.r, 18, mixColour(0xffa24a, 0xffe9b8, b.warmth * l), 0.014 * gl);
    glows.dot(x, y, 1.9 * hang.r, mixColour(0xffb860, 0xfff6dc, l), 0.12 * gl);
  }

  /** `shine` while the bulb drops, swings and warms. */
  protected drawFixture(b: Bulb, _i: number, f: FixtureFrame): void {
    const hang = hangOf(b, f.a);
    const w = swingOf(b, f.c, f.reduced);
    const gl = brightnessOf(b, f.c, f.l, f.reduced);
    for (const [name, draw] of [
      ['glass', (g: Graphics) => drawGlass(g, hang, f.l)],
      ['lit', (g: Graphics) => drawLit(g, hang, gl, f.l)],
    ] as const) {
      const g = this.layer(name).moving;
      g.save();
      g.translateTransform(b.x, b.y);
      g.rotateTransform(w);
      draw(g);
      g.restore();
    }
    this.drawLight(b, hang, w, gl, f.l);
  }

  /** A settled bulb: glass and filament drawn once in frames turned by the sway. */
  protected settleFixture(b: Bulb): FixtureAnimator {
    const hang = hangOf(b, 1);
    const glass = this.layer('glass').piece();
    drawGlass(glass, hang, 1);
    const lit = this.layer('lit').piece();
    drawLit(lit, hang, 1, 1);
    // The light hangs in a frame of its own that swings with the bulb.
    const light = this.layer('light');
    const frame = light.frame();
    const wide = light.glowPiece(0, hang.centre, 7.5 * hang.r, 7.5 * hang.r, mixColour(0xffa24a, 0xffe9b8, b.warmth));
    const near = new Sprite({ texture: light.glows.texture('glowDot'), anchor: 0.5 });
    near.position.set(0, hang.centre);
    near.scale.set((2 * 1.9 * hang.r) / discTexturePx);
    near.tint = 0xfff6dc;
    frame.addChild(wide, near);
    for (const g of [glass, lit, frame]) g.position.set(b.x, b.y);
    return (f) => {
      const w = swingOf(b, f.c, f.reduced);
      const gl = brightnessOf(b, f.c, 1, f.reduced);
      glass.rotation = w;
      lit.rotation = w;
      frame.rotation = w;
      lit.alpha = Math.min(1, gl);
      wide.alpha = 18 * 0.014 * gl;
      near.alpha = 0.12 * gl;
    };
  }
}
