import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { cliffLayout, cliffRiseMs, pebbleStartMs, type CliffColumn, type CliffLayout } from './cliffLayout';
import { finalElapsedMs } from './groundScheme';
import { GroundView, type GroundFrame } from './GroundView';

const rocks = [0xbfa27c, 0xa5a39b, 0xb08a7a, 0x8d96a4];
const grass = 0x9fc27a;

export class CliffView extends GroundView<CliffLayout> {
  constructor(stroke: Stroke) {
    super(stroke, cliffLayout);
    this.moves = false;
  }

  /** The moisture at the middle column's half height. */
  wetness(): number {
    const cols = this.layout.columns;
    const mid = cols[Math.floor(cols.length / 2)];
    return mid ? this.wet(mid.x, mid.y + mid.h / 2) : 0;
  }

  colours() {
    const w = this.wetness();
    const rock = mixColour(rocks[this.layout.rock]!, 0x5f6a7c, 0.35 * w);
    return { w, rock, dark: mixColour(rock, 0x4d4458, 0.5), light: mixColour(rock, 0xfff5e0, 0.45) };
  }

  private grown(c: CliffColumn, e: number): number {
    return easeOutCubic(clamp((e - c.born) / cliffRiseMs));
  }

  protected drawStill({ e }: GroundFrame): void {
    const g = this.still;
    const cols = this.layout.columns.filter((c) => e >= c.born);
    const { w, rock, dark, light } = this.colours();
    const hang = cols.map((c) => c.h * this.grown(c, e));
    for (const c of this.layout.columns) {
      if (!c.scree) continue;
      const waits = this.layout.columns.find((o) => o.x >= c.scree!.x - 6);
      if (waits && (e < waits.born || this.grown(waits, e) < 0.98)) continue;
      const sx = c.scree.x;
      const sy = c.y + c.h + c.scree.below;
      const r = c.scree.radius;
      g.ellipse(sx + 0.3 * r, sy + 0.5 * r, 1.1 * r, 0.5 * r).fill({ color: 0x4d4458, alpha: 0.18 });
      g.ellipse(sx, sy, r, 0.75 * r).fill({ color: mixColour(rocks[c.scree.tone]!, 0x7c7a78, 0.1), alpha: 0.95 });
      g.circle(sx - 0.35 * r, sy - 0.3 * r, 0.35 * r).fill({ color: light, alpha: 0.7 });
    }
    if (cols.length < 2) return;
    const face: number[] = [];
    for (const c of cols) face.push(c.x, c.y);
    for (let i = cols.length - 1; i >= 0; i -= 1) face.push(cols[i]!.x, cols[i]!.y + hang[i]!);
    g.poly(
      face.map((v, i) => v + (i % 2 === 0 ? 3 : 3)),
      true,
    ).fill({ color: 0x4d4458, alpha: 0.13 });
    g.poly(face, true).stroke({ color: 0xffffff, width: 2.2, alpha: 0.16 }).fill({ color: rock, alpha: 0.97 }).stroke({ color: dark, width: 1, alpha: 0.4 });
    for (let i = 0; i + 1 < cols.length; i += 1) {
      const a = cols[i]!;
      const b = cols[i + 1]!;
      const quad = [a.x, a.y, b.x, b.y, b.x, b.y + hang[i + 1]!, a.x, a.y + hang[i]!];
      if (a.shade >= 0.15) g.poly(quad, true).fill({ color: dark, alpha: 0.22 });
      else if (a.shade <= -0.35) g.poly(quad, true).fill({ color: light, alpha: 0.2 });
    }
    for (const s of this.layout.strata) {
      const at = (i: number, down: number) => cols[i]!.y + hang[i]! * s.at + Math.sin(s.wave * cols[i]!.x + s.phase) * 2.5 + down;
      for (const [down, colour, width, alpha] of [
        [0, dark, s.thick, 0.3],
        [1.6, light, 1, s.light ? 0.42 : 0.22],
      ] as const) {
        cols.forEach((c, i) => (i === 0 ? g.moveTo(c.x, at(i, down)) : g.lineTo(c.x, at(i, down))));
        g.stroke({ color: colour, width, alpha });
      }
    }
    cols.forEach((c, i) => {
      const k = this.grown(c, e);
      const h = hang[i]!;
      if (c.crack && k >= 0.3) {
        const y0 = c.y + h * c.crack.from;
        const y1 = c.y + h * c.crack.to;
        g.moveTo(c.x, y0)
          .quadraticCurveTo(c.x + c.crack.bend, (y0 + y1) / 2, c.x + c.crack.bend * 0.4, y1)
          .stroke({ color: dark, width: 1.1, alpha: 0.55 });
        if (w > 0.15)
          g.moveTo(c.x + 1.5, y0)
            .quadraticCurveTo(c.x + 1.5 + c.crack.bend, (y0 + y1) / 2, c.x + 1.5 + c.crack.bend * 0.4, y1 + 8 * w)
            .stroke({ color: 0x4e5c68, width: 2.4, alpha: 0.22 * w });
      }
      if (c.ledge && k >= 0.5) {
        const y = c.y + h * c.ledge.at;
        g.roundRect(c.x - c.ledge.width / 2, y - 1.7, c.ledge.width, 3.4, 1.7).fill({ color: light, alpha: 0.9 });
        g.moveTo(c.x - c.ledge.width / 2 + 1, y + 2.2)
          .lineTo(c.x + c.ledge.width / 2 - 1, y + 2.2)
          .stroke({ color: dark, width: 1, alpha: 0.5 });
        if (c.ledge.tuft)
          for (let b = -1; b <= 1; b += 1)
            g.moveTo(c.x + 2 * b, y - 1.5)
              .quadraticCurveTo(c.x + 2 * b + b, y - 4, c.x + 3 * b, y - 6)
              .stroke({ color: grass, width: 1, alpha: 0.9 });
      }
    });
    cols.forEach((c, i) =>
      i === 0 ? g.moveTo(c.x, c.y - 3.2 + 0.8 * Math.sin(0.3 * c.x + this.layout.phase)) : g.lineTo(c.x, c.y - 3.2 + 0.8 * Math.sin(0.3 * c.x + this.layout.phase)),
    );
    g.stroke({ color: mixColour(light, grass, 0.22), width: 3, alpha: 0.95, cap: 'round', join: 'round' });
    cols.forEach((c, i) => (i === 0 ? g.moveTo(c.x, c.y + 3.4) : g.lineTo(c.x, c.y + 3.4)));
    g.stroke({ color: dark, width: 2.2, alpha: 0.2 });
  }

  /** The tufts and pebbles, painted once each and moved by their transforms. */
  private built: CliffLayout | undefined;
  private tufts: { node: Graphics; column: CliffColumn }[] = [];
  private pebbles: { stone: Graphics; dust: Graphics; column: CliffColumn }[] = [];
  private readonly moving = new Container();
  private reduced = false;

  private buildMoving(): void {
    for (const c of [...this.moving.children]) c.destroy();
    const { dark } = this.colours();
    this.tufts = this.layout.columns
      .filter((c) => c.tuft)
      .map((column) => {
        const node = new Graphics();
        const t = column.tuft!;
        for (let b = -1; b <= 1; b += 1) {
          const lean = t.lean + 0.35 * b;
          node.moveTo(b * 1.5, 1).quadraticCurveTo(b * 1.5, -t.size / 2, b * 1.5 + Math.sin(lean) * t.size, -Math.cos(lean) * t.size);
          node.stroke({ color: mixColour(grass, 0x6f9a5c, 0.3 + 0.2 * b), width: 1.1, alpha: 0.95, cap: 'round' });
        }
        node.position.set(column.x, column.y - 3);
        this.moving.addChild(node);
        return { node, column };
      });
    this.pebbles = this.layout.columns
      .filter((c) => c.pebble)
      .map((column) => {
        const dust = new Graphics().circle(0, 0, 1).fill({ color: 0xe6dccb, alpha: 0.45 });
        const stone = new Graphics().circle(0, 0, column.pebble!.radius).fill({ color: dark, alpha: 0.95 });
        dust.visible = stone.visible = false;
        this.moving.addChild(dust, stone);
        return { stone, dust, column };
      });
    this.built = this.layout;
  }

  override update(strokeTime: number, worldTime: number, reducedMotion: boolean): void {
    super.update(strokeTime, worldTime, reducedMotion);
    if (this.moving.parent !== this.container) this.container.addChild(this.moving);
    if (this.built !== this.layout) this.buildMoving();
    this.reduced = reducedMotion;
    const elapsed = strokeTime - this.stroke.startedAt;
    const e = reducedMotion ? finalElapsedMs : elapsed;
    for (const { node, column } of this.tufts) {
      node.visible = e >= column.born;
      node.rotation = reducedMotion ? 0 : 0.6 * Math.sin(elapsed / 900 + 0.05 * column.x + this.layout.phase);
    }
    const s = elapsed / 1000;
    for (const { stone, dust, column: c } of this.pebbles) {
      stone.visible = dust.visible = false;
      if (reducedMotion || elapsed - c.born < pebbleStartMs) continue;
      const p = c.pebble!;
      const t = (((s - (c.born + pebbleStartMs) / 1000 + p.phase) % p.period) + p.period) % p.period;
      const start = c.y + c.h * p.from;
      const foot = c.y + c.h;
      if (t < 0.85) {
        const u = t / 0.85;
        stone.visible = true;
        stone.position.set(c.x + 5 * u, start + (foot - start) * u * u);
        stone.alpha = 1;
      } else if (t < 1.55) {
        const u = (t - 0.85) / 0.7;
        stone.visible = dust.visible = true;
        stone.position.set(c.x + 5 + 9 * u, foot - 6 * (1 - u) * Math.sin(Math.PI * u));
        stone.alpha = 1 - u * u;
        dust.position.set(c.x + 5, foot);
        dust.scale.set(3 + 7 * u);
        dust.alpha = 1 - u;
      }
    }
  }

  override resting(): boolean {
    return super.resting() && (this.reduced || this.tufts.length + this.pebbles.length === 0);
  }
}
