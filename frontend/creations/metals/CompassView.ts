import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutBack } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { compassLayout, type Compass, type CompassLayout } from './compassLayout';
import { glintStar, lightX, lightY } from './metalScheme';
import { GlintSprite } from './glintSprite';
import { MetalItemsView, type ItemFrame } from './MetalItemsView';
import { RestingGroups } from './restingGroups';

const restMs = 1600;
const ink = 0x7a6644;
/** Letters as line drawings in a unit box centred on 0. */
const letters: Record<string, readonly (readonly number[])[]> = {
  N: [[-0.5, 0.5, -0.5, -0.5, 0.5, 0.5, 0.5, -0.5]],
  E: [
    [0.5, -0.5, -0.5, -0.5, -0.5, 0.5, 0.5, 0.5],
    [-0.5, 0, 0.3, 0],
  ],
  S: [[0.5, -0.5, -0.5, -0.5, -0.5, 0, 0.5, 0, 0.5, 0.5, -0.5, 0.5]],
  W: [[-0.6, -0.5, -0.3, 0.5, 0, -0.1, 0.3, 0.5, 0.6, -0.5]],
};

/** The hanging angle of a compass case at age t ms. */
function hang(c: Compass, t: number, reduced: boolean): number {
  const g = t / 1000;
  return c.tilt + (reduced ? 0 : c.swing * Math.exp(-4.2 * g) * Math.cos(11 * g));
}

/** Pocket compasses hanging along the stroke; their needles swing to rest and tremble. */
export class CompassView extends MetalItemsView<Compass, CompassLayout> {
  /** The resting compasses' needles (turned about their pins) and glints, built once. */
  private live: { node: Container; needles: Container[]; glints: GlintSprite[] } | undefined;
  /** The resting cases, drawn by stretches of the stroke and held. */
  private readonly rests = new RestingGroups();

  constructor(stroke: Stroke) {
    super(stroke, compassLayout);
    this.container.addChildAt(this.rests.node, 1);
  }

  override update(strokeTime: number, worldTime: number, reducedMotion: boolean): void {
    super.update(strokeTime, worldTime, reducedMotion);
    this.rests.hold();
  }

  protected override layoutChanged(): void {
    // A case hangs round its point from a loop above it.
    this.rests.regroup(this.layout.items.map((c) => ({ x: c.x, y: c.y - 0.6 * c.size, r: 2.4 * c.size + 3 })));
  }

  /** The resting layer's drawing of item `index` goes to its group instead. */
  private target(g: Graphics, index: number): Graphics {
    return this.rests.target(g, this.restingLayer, this.settledCount, index);
  }

  /** A resting compass's needle laid along x round its pin, to be turned to its angle. */
  private buildNeedle(c: Compass): Container {
    const { x, y } = this.pose(c, restMs, true, false);
    const len = c.size * 0.66;
    const half = c.size * 0.13;
    const needle = new Container();
    needle.position.set(x, y);
    const g = new Graphics();
    g.poly([len, 0, 0, half, 0, -half]).fill({ color: 0xe35f4f }).stroke({ color: 0xc9473a, width: 0.5 });
    g.poly([len, 0, 0, -half, 0, 0]).fill({ color: 0xffa592, alpha: 0.8 });
    g.poly([-len, 0, 0, half, 0, -half]).fill({ color: 0xf6f1e2 }).stroke({ color: 0xc8bda2, width: 0.5 });
    needle.addChild(g);
    // The pin is round: it stays put while the needle turns.
    // A few px across: twelve sides are round.
    const pin = new Graphics().regularPoly(x, y, half * 0.8, 12).fill({ color: 0xe4b653 });
    const both = new Container();
    both.addChild(needle, pin);
    return both;
  }

  protected override poseLive(e: number): boolean {
    const items = this.layout.items;
    if (!this.live) {
      const node = new Container();
      const needles: Container[] = [];
      const glints: GlintSprite[] = [];
      for (const c of items) {
        const both = this.buildNeedle(c);
        const glint = new GlintSprite(2 + 0.2 * c.size, 0.9, 3 + 0.25 * c.size);
        node.addChild(both, glint.node);
        needles.push(both.children[0] as Container);
        glints.push(glint);
      }
      this.container.addChild(node);
      this.live = { node, needles, glints };
    }
    const s = e / 1000;
    for (let i = 0; i < items.length; i += 1) {
      const c = items[i]!;
      const age = e - c.bornAt;
      const angle = hang(c, Math.max(age, restMs), true);
      const gn = Math.max(0, (age - 150) / 1000);
      let needle = c.needleStart * Math.exp(-c.settle * gn) * Math.cos(c.pitch * gn) + c.wobble * Math.exp(-1.2 * gn) * Math.sin(2.3 * c.pitch * gn);
      needle += (1 - Math.exp(-1.2 * gn)) * (0.02 * Math.sin(2.3 * gn + c.phase) + 0.011 * Math.sin(5.9 * gn + 1.7 * c.phase) + 0.005 * Math.sin(14 * gn + 2.3 * c.phase));
      this.live.needles[i]!.rotation = needle + angle - Math.PI / 2;
      const q = ((s + c.phase) % c.glintEvery) / c.glintEvery;
      const glint = this.live.glints[i]!;
      if (q < 0.08) {
        const x = this.live.needles[i]!.x;
        const y = this.live.needles[i]!.y;
        glint.show(x + lightX * c.size * 0.6, y + lightY * c.size * 0.6, Math.sin((q / 0.08) * Math.PI));
      } else glint.hide();
    }
    return true;
  }

  protected override dropLive(): void {
    this.live?.node.destroy({ children: true });
    this.live = undefined;
  }

  protected restsAt(c: Compass, reduced: boolean): number {
    return reduced ? c.bornAt : c.bornAt + restMs;
  }

  /** The case centre and scale at age t: it hangs from a loop 1.28 sizes above its point. */
  private pose(c: Compass, age: number, rest: boolean, reduced: boolean) {
    const t = rest ? Math.max(age, restMs) : age;
    const k = clamp(t / 420);
    const scale = rest || reduced ? 1 : 0.3 + 0.7 * easeOutBack(k, 1.7, 0.7);
    const angle = hang(c, t, reduced || rest);
    const loopY = c.y - 1.28 * c.size;
    const d = 1.28 * c.size * scale;
    return { x: c.x - Math.sin(angle) * d, y: loopY + Math.cos(angle) * d, scale, angle, loopY, alpha: rest ? 1 : clamp(t / 130) };
  }

  protected drawItem(into: Graphics, c: Compass, index: number, f: Readonly<ItemFrame>): void {
    const g = this.target(into, index);
    const { x, y, scale, alpha } = this.pose(c, f.age, f.rest, f.reduced);
    const r = c.size * scale;
    g.moveTo(c.x, c.y - 1.28 * c.size)
      .lineTo(x, y - r)
      .stroke({ color: 0xa56f1c, width: 0.9, alpha });
    g.circle(c.x, c.y - 1.28 * c.size, 0.18 * r).stroke({ color: 0xc08a2c, width: 0.8, alpha });
    g.circle(x + 1.2, y + 1.8, r * 1.02).fill({ color: 0x6b5a45, alpha: 0.18 * alpha });
    g.circle(x, y, r).fill({ color: mixColour(0xcf9830, 0xeab845, c.gold), alpha });
    g.circle(x, y, r).stroke({ color: mixColour(0xa56f1c, 0xc08a2c, c.gold), width: 1.1, alpha });
    g.circle(x, y - r - 0.12 * r, 0.14 * r).fill({ color: mixColour(0xcf9830, 0xeab845, c.gold), alpha });
    const face = r * 0.8;
    g.circle(x, y, face).fill({ color: 0xf7f2e3, alpha });
    g.circle(x, y, face).stroke({ color: 0xe6dcc2, width: 0.8, alpha });
    for (let i = 0; i < 16; i += 1) {
      const a = (i / 16) * 2 * Math.PI;
      const inner = i % 4 === 0 ? 0.72 : 0.84;
      g.moveTo(x + Math.cos(a) * face * inner, y + Math.sin(a) * face * inner).lineTo(x + Math.cos(a) * face * 0.95, y + Math.sin(a) * face * 0.95);
    }
    g.stroke({ color: ink, width: 0.5, alpha: 0.8 * alpha });
    const lh = face * 0.2;
    for (const [name, dx, dy] of [
      ['N', 0, -0.55],
      ['E', 0.55, 0],
      ['S', 0, 0.55],
      ['W', -0.55, 0],
    ] as const) {
      for (const stroke of letters[name]!) {
        for (let i = 0; i < stroke.length; i += 2) {
          const px = x + dx * face + stroke[i]! * lh;
          const py = y + dy * face + stroke[i + 1]! * lh;
          if (i === 0) g.moveTo(px, py);
          else g.lineTo(px, py);
        }
      }
      g.stroke({ color: ink, width: 0.55, alpha, join: 'round' });
    }
    // Glass highlights on the lit side.
    g.arc(x, y, face * 0.86, Math.atan2(lightY, lightX) - 0.6, Math.atan2(lightY, lightX) + 0.6).stroke({ color: 0xffffff, width: 1, alpha: 0.6 * alpha });
  }

  protected override drawLive(into: Graphics, c: Compass, index: number, f: Readonly<ItemFrame>): void {
    const g = this.target(into, index);
    const { x, y, scale, alpha, angle } = this.pose(c, f.age, f.reduced, f.reduced);
    const gn = Math.max(0, (f.age - 150) / 1000);
    let needle = 0;
    if (!f.reduced) {
      needle = c.needleStart * Math.exp(-c.settle * gn) * Math.cos(c.pitch * gn) + c.wobble * Math.exp(-1.2 * gn) * Math.sin(2.3 * c.pitch * gn);
      if (f.age >= restMs)
        needle += (1 - Math.exp(-1.2 * gn)) * (0.02 * Math.sin(2.3 * gn + c.phase) + 0.011 * Math.sin(5.9 * gn + 1.7 * c.phase) + 0.005 * Math.sin(14 * gn + 2.3 * c.phase));
    }
    const a = needle + angle - Math.PI / 2;
    const len = c.size * scale * 0.66;
    const half = c.size * scale * 0.13;
    const dx = Math.cos(a);
    const dy = Math.sin(a);
    const tip = (k: number) => [x + dx * len * k, y + dy * len * k] as const;
    const [nx, ny] = tip(1);
    const [sx, sy] = tip(-1);
    g.poly([nx, ny, x - dy * half, y + dx * half, x + dy * half, y - dx * half])
      .fill({ color: 0xe35f4f, alpha })
      .stroke({ color: 0xc9473a, width: 0.5, alpha });
    g.poly([nx, ny, x + dy * half, y - dx * half, x, y]).fill({ color: 0xffa592, alpha: 0.8 * alpha });
    g.poly([sx, sy, x - dy * half, y + dx * half, x + dy * half, y - dx * half])
      .fill({ color: 0xf6f1e2, alpha })
      .stroke({ color: 0xc8bda2, width: 0.5, alpha });
    g.circle(x, y, half * 0.8).fill({ color: 0xe4b653, alpha });
    if (f.reduced || f.age < restMs) return;
    const q = ((f.s + c.phase) % c.glintEvery) / c.glintEvery;
    if (q < 0.08) glintStar(g, x + lightX * c.size * 0.6, y + lightY * c.size * 0.6, 2 + 0.2 * c.size, 0.9, 3 + 0.25 * c.size, Math.sin((q / 0.08) * Math.PI));
  }
}
