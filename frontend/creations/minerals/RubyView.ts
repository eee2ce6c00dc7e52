import { Graphics, GraphicsContext } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { DiscGroup } from './DiscGroup';
import { facet } from './mineralScheme';
import { ageAt, MineralView, type MineralFrame } from './MineralView';
import { litPlate, plateGrowMs, plateStepMs, rubyLayout, rubySettlesAt, type RubyStack } from './rubyLayout';

const palettes = [
  { dark: 0x6f0f22, main: 0xb01c3a, light: 0xe0506a, glint: 0xffc2cc },
  { dark: 0x7d1226, main: 0xc2233f, light: 0xee5f78, glint: 0xffd0d8 },
  { dark: 0x5e0d28, main: 0x9c1a40, light: 0xd24a72, glint: 0xffc0d4 },
];

/** Plate i of a stack at its growth g: centre, radii and corner angle. */
function plate(stack: RubyStack, i: number, g: number) {
  const h = stack.thick * g;
  const x = stack.x + Math.sin(stack.lean) * i * stack.thick + stack.wobble[i % 7]!;
  const y = stack.y - Math.cos(stack.lean) * i * stack.thick - h;
  const rx = stack.width * (0.94 + 0.06 * g) * (1 - 0.018 * i);
  return { x, y, h, rx, ry: 0.42 * rx, f: stack.twist + 0.045 * i };
}

const plateGrowth = (age: number, i: number) => easeOutCubic(clamp((age - plateStepMs * i) / plateGrowMs));

/** A top plate's settled sparkle. */
interface SettledStar {
  readonly stack: RubyStack;
  readonly glow: DiscGroup;
  readonly rays: Graphics[];
  readonly line: GraphicsContext;
  readonly dot: Graphics;
  /** ry / rx of the plate. */
  readonly flat: number;
}

/** Stacks of hexagonal plates that rise one by one, with a glow and a six-rayed star on the top plate. */
export class RubyView extends MineralView<RubyStack[]> {
  private readonly glow = this.layer(true, true, true);
  private readonly body = this.layer(false);
  private readonly stars = this.layer(true, true);

  /** The settled glow, rays and dot of each stack's top plate, built once and moved by alpha, turn and length. */
  private settled: { items: SettledStar[]; source: RubyStack[] } | undefined;

  constructor(stroke: Stroke) {
    super(stroke, rubyLayout);
  }

  private buildSettled(): SettledStar[] {
    const items: SettledStar[] = [];
    for (const stack of this.layout) {
      const q = litPlate(stack, Number.POSITIVE_INFINITY, true);
      if (q === undefined) continue;
      const p = plate(stack, q, 1);
      const colours = palettes[stack.tone]!;
      const glow = new DiscGroup();
      this.showOver(this.glow, glow.node);
      for (let j = 0; j < 7; j += 1) {
        const r = p.rx * (2.3 - 0.27 * j);
        glow.disc(p.x, p.y + 0.2 * p.rx, r, r, colours.light, 0.02);
      }
      glow.disc(p.x, p.y, 0.8 * p.rx, 0.8 * p.ry, colours.glint, 0.16);
      // A ray of the longest length, laid along x and shortened by its x scale.
      const long = 0.78 * p.rx;
      // Square ends half a width past the tips, as round ends of a line this thin show.
      const line = new GraphicsContext()
        .moveTo(-long - 0.5, 0)
        .lineTo(long + 0.5, 0)
        .stroke({ color: colours.glint, width: 1, alpha: 1, cap: 'butt' });
      const rays: Graphics[] = [];
      for (let j = 0; j < 3; j += 1) {
        const ray = new Graphics(line);
        ray.position.set(p.x, p.y);
        this.showOver(this.stars, ray);
        rays.push(ray);
      }
      const dot = new Graphics().circle(p.x, p.y, 1.4).fill({ color: 0xffffff, alpha: 0.8 });
      this.showOver(this.stars, dot);
      items.push({ stack, glow, rays, line, dot, flat: p.ry / p.rx });
    }
    return items;
  }

  protected override moveSettled(elapsed: number): boolean {
    if (this.settled?.source !== this.layout) {
      this.hideSettled();
      this.settled = { items: this.buildSettled(), source: this.layout };
    }
    for (const { stack, glow, rays, dot, flat } of this.settled.items) {
      const s = (elapsed - stack.bornAt) / 1000;
      const m = 0.7 + 0.3 * Math.sin(s * stack.rate + stack.phase);
      const w = 0.35 * Math.sin(0.5 * s * stack.rate + stack.phase);
      glow.node.alpha = m;
      dot.alpha = m;
      for (let j = 0; j < 3; j += 1) {
        const a = stack.twist + w + (j * Math.PI) / 3;
        const ray = rays[j]!;
        ray.rotation = Math.atan2(flat * Math.sin(a), Math.cos(a));
        ray.scale.x = Math.hypot(Math.cos(a), flat * Math.sin(a));
        ray.alpha = 0.4 + 0.3 * m;
      }
    }
    return true;
  }

  protected override hideSettled(): void {
    if (!this.settled) return;
    for (const { glow, rays, line, dot } of this.settled.items) {
      glow.destroy();
      for (const ray of rays) ray.destroy();
      line.destroy();
      dot.destroy();
    }
    this.settled = undefined;
  }

  override destroy(): void {
    this.hideSettled();
    super.destroy();
  }

  get stacks(): readonly RubyStack[] {
    return this.layout;
  }

  protected settlesAt(): number {
    return rubySettlesAt(this.layout);
  }

  protected drawBody(frame: MineralFrame): void {
    const g = this.body;
    for (const stack of this.layout) {
      const age = ageAt(frame, stack.bornAt);
      if (age === undefined) continue;
      const c = palettes[stack.tone]!;
      g.ellipse(stack.x + 0.15 * stack.width, stack.y + 1, 1.1 * stack.width, 0.3 * stack.width).fill({ color: 0x3a0f18, alpha: 0.16 });
      for (let i = 0; i < stack.plates; i += 1) {
        if (age < plateStepMs * i) break;
        const p = plate(stack, i, plateGrowth(age, i));
        const corner = (k: number) => [p.x + p.rx * Math.cos(p.f + (k * Math.PI) / 3), p.y + p.ry * Math.sin(p.f + (k * Math.PI) / 3)] as const;
        for (let k = 0; k < 6; k += 1) {
          const m = p.f + ((k + 0.5) * Math.PI) / 3;
          if (Math.sin(m) <= 0) continue;
          const [ax, ay] = corner(k);
          const [bx, by] = corner(k + 1);
          facet(g, [ax, ay, bx, by, bx, by + p.h, ax, ay + p.h], mixColour(c.dark, c.main, 0.5 + 0.5 * Math.cos(m - 1.15 * Math.PI)), 1, [c.dark, 0.7, 0.8]);
        }
        const hex = (scale: number, dy: number) => {
          const pts: number[] = [];
          for (let k = 0; k < 6; k += 1) pts.push(p.x + scale * p.rx * Math.cos(p.f + (k * Math.PI) / 3), p.y + dy + scale * p.ry * Math.sin(p.f + (k * Math.PI) / 3));
          return pts;
        };
        facet(g, hex(1, 0), c.main, 1, [c.dark, 0.8, 0.85]);
        facet(g, hex(0.62, -0.4), c.light, 0.75);
        for (let k = 0; k < 6; k += 1) {
          const m = p.f + ((k + 0.5) * Math.PI) / 3;
          if (Math.cos(m - 1.25 * Math.PI) < 0.55) continue;
          const [ax, ay] = corner(k);
          const [bx, by] = corner(k + 1);
          g.moveTo(ax, ay).lineTo(bx, by).stroke({ color: c.glint, width: 1, alpha: 0.75, cap: 'round' });
        }
      }
    }
  }

  protected drawSparkle(frame: MineralFrame): void {
    for (const stack of this.layout) {
      const age = ageAt(frame, stack.bornAt);
      if (age === undefined) continue;
      const q = litPlate(stack, age, frame.reduced);
      if (q === undefined) continue;
      const c = frame.reduced ? 1 : plateGrowth(age, q);
      const p = plate(stack, q, c);
      const s = frame.reduced ? 0 : age / 1000;
      const m = frame.reduced ? 0.8 : 0.7 + 0.3 * Math.sin(s * stack.rate + stack.phase);
      const colours = palettes[stack.tone]!;
      for (let j = 0; j < 7; j += 1) this.glow.circle(p.x, p.y + 0.2 * p.rx, p.rx * (2.3 - 0.27 * j)).fill({ color: colours.light, alpha: 0.02 * m * c });
      this.glow.ellipse(p.x, p.y, 0.8 * p.rx, 0.8 * p.ry).fill({ color: colours.glint, alpha: 0.16 * m * c });
      const w = frame.reduced ? 0 : 0.35 * Math.sin(0.5 * s * stack.rate + stack.phase);
      for (let j = 0; j < 3; j += 1) {
        const a = stack.twist + w + (j * Math.PI) / 3;
        let dx = 0.78 * p.rx * Math.cos(a);
        let dy = 0.78 * p.ry * Math.sin(a);
        const out = 1 + 0.5 / (Math.hypot(dx, dy) || 1);
        dx *= out;
        dy *= out;
        this.stars.moveTo(p.x - dx, p.y - dy).lineTo(p.x + dx, p.y + dy);
      }
      this.stars.stroke({ color: colours.glint, width: 1, alpha: (0.4 + 0.3 * m) * c, cap: 'butt' });
      this.stars.circle(p.x, p.y, 1.4).fill({ color: 0xffffff, alpha: 0.8 * m * c });
    }
  }
}
