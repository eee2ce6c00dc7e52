import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { barkGrowMs, barkLayout, peelCurlMs, type BarkLayout } from './barkLayout';
import { ellipsePolygon } from './groundScheme';
import { traceBand, traceLine } from './groundShapes';
import { GroundView, type GroundFrame } from './GroundView';

const tones = [0x8c6a4a, 0x8d7f6e, 0x9a6448, 0x9d9a91];
const lichenTones = [0xb9cf93, 0xd3d696, 0xa9c6a4];
/** Segments of a peel's curved rim. */
const peelSteps = 8;

export class BarkView extends GroundView<BarkLayout> {
  /** The settled beetle, drawn once facing along +x: turned and moved as it walks, its legs sheared as they swing. */
  private beetle: { node: Container; shine: Graphics; swingOut: Graphics[]; swingIn: Graphics[] } | undefined;

  /** Where the beetle is and which way it faces, rad; reused every frame. */
  private readonly at = { x: 0, y: 0, heading: 0 };

  constructor(stroke: Stroke) {
    super(stroke, barkLayout);
  }

  /** Walks the beetle to elapsed e ms, back and forth from the second sample to the third-to-last; answers the sample it is past. */
  private walk(e: number): number {
    const { samples, beetle } = this.layout;
    const span = samples.length - 5;
    const run = ((e / 1000) * beetle.pace + beetle.phase) % (2 * span);
    const forward = run < span;
    const at = 2 + (forward ? run : 2 * span - run);
    const i = Math.floor(at);
    const a = samples[i]!;
    const b = samples[Math.min(samples.length - 1, i + 1)]!;
    const f = at - i;
    this.at.x = a.x + (b.x - a.x) * f + a.nx * beetle.lane * a.half;
    this.at.y = a.y + (b.y - a.y) * f + a.ny * beetle.lane * a.half;
    this.at.heading = Math.atan2(b.y - a.y, b.x - a.x) + (forward ? 0 : Math.PI);
    return i;
  }

  protected drawStill({ e }: GroundFrame): void {
    const g = this.still;
    const { samples, furrows, checks, peels, lichens, lanes, tone } = this.layout;
    const shown = samples.filter((s) => e >= s.born);
    if (shown.length === 0) return;
    const grow = shown.map((s) => clamp((e - s.born) / barkGrowMs));
    let wet = 0;
    for (const s of shown) wet += this.wet(s.x, s.y);
    wet /= shown.length;
    const bark = mixColour(tones[tone]!, 0x4a3a2c, 0.3 * wet);
    const dark = mixColour(bark, 0x2c2018, 0.55);
    const light = mixColour(bark, 0xf3e3c6, 0.38);
    const half = (i: number) => shown[i]!.half * grow[i]!;
    const band = (f: number, shift: number) =>
      traceBand(
        g,
        shown,
        (i) => half(i) * (f * (1 + shown[i]!.left) + shift),
        (i) => half(i) * (f * (1 + shown[i]!.right) - shift),
        undefined,
        0,
        shown.length,
        3,
      );
    if (shown.length === 1) {
      const s = shown[0]!;
      g.circle(s.x, s.y, half(0)).fill({ color: bark });
      return;
    }
    if (band(1.14, 0)) g.fill({ color: 0xffffff, alpha: 0.35 });
    if (band(1, 0)) g.fill({ color: dark }).stroke({ color: mixColour(dark, 0x1c130c, 0.4), width: 1 });
    if (band(0.78, -0.1)) g.fill({ color: bark });
    if (band(0.4, -0.22)) g.fill({ color: light, alpha: 0.7 });
    for (const f of furrows) {
      if (f.from >= shown.length) continue;
      const to = Math.min(f.to + 1, shown.length);
      const across = (i: number) => half(i) * (f.lane + 0.06 * Math.sin(f.wave * i + f.phase));
      if (traceLine(g, shown, across, f.from, to)) g.stroke({ color: dark, width: 1.3 + 1.4 * f.depth, alpha: 0.8, cap: 'round' });
      if (traceLine(g, shown, (i) => across(i) - 1.4, f.from, to)) g.stroke({ color: light, width: 0.8, alpha: 0.5, cap: 'round' });
    }
    for (const c of checks) {
      if (c.at >= shown.length) continue;
      const s = shown[c.at]!;
      const a = lanes[c.lane]! * half(c.at);
      const b = lanes[c.lane + 1]! * half(c.at);
      const tx = -s.ny;
      const ty = s.nx;
      g.moveTo(s.x + s.nx * a - tx * c.slant, s.y + s.ny * a - ty * c.slant).lineTo(s.x + s.nx * b + tx * c.slant, s.y + s.ny * b + ty * c.slant);
      g.stroke({ color: dark, width: 1, alpha: 0.7 });
    }
    for (const l of lichens) {
      if (l.at >= shown.length) continue;
      const s = shown[l.at]!;
      const k = grow[l.at]!;
      const x = s.x + s.nx * l.across * half(l.at);
      const y = s.y + s.ny * l.across * half(l.at);
      const alpha = (0.5 + 0.4 * this.wet(x, y)) * k;
      for (let j = 0; j < 4; j += 1) {
        const a = (j / 4) * Math.PI * 2 + l.at;
        g.circle(x + Math.cos(a) * l.radius * 0.45, y + Math.sin(a) * l.radius * 0.45, l.radius * 0.6 * k).fill({ color: lichenTones[l.tone]!, alpha });
      }
      g.circle(x, y, l.radius * 0.3 * k).fill({ color: 0xeef2d8, alpha });
    }
    for (const p of peels) {
      if (p.at >= shown.length) continue;
      const s = shown[p.at]!;
      const curl = clamp((e - s.born - barkGrowMs) / peelCurlMs);
      if (curl <= 0) continue;
      const edge = p.side * s.half * 0.85;
      const bx = s.x + s.nx * edge;
      const by = s.y + s.ny * edge;
      const tx = -s.ny;
      const ty = s.nx;
      const lift = p.size * 0.5 * curl * p.curl;
      // A curved flake: its base along the edge, its rim arching out and up as it curls.
      const flake: number[] = [];
      for (let j = 0; j <= peelSteps; j += 1) {
        const u = j / peelSteps;
        const along = (u - 0.5) * p.size;
        const out = lift * Math.sin(Math.PI * u) * (1 + 0.25 * (u - 0.5));
        flake.push(bx + tx * along + s.nx * p.side * out, by + ty * along + s.ny * p.side * out - out * 0.3);
      }
      g.poly(flake, true).fill({ color: mixColour(0xdcbf94, 0x6a5238, 0.4 * wet) });
      g.moveTo(flake[0]!, flake[1]!);
      for (let j = 1; j <= peelSteps; j += 1) g.lineTo(flake[2 * j]!, flake[2 * j + 1]!);
      g.stroke({ color: light, width: 0.8 });
      g.moveTo(flake[0]!, flake[1]!)
        .lineTo(flake[2 * peelSteps]!, flake[2 * peelSteps + 1]!)
        .stroke({ color: dark, width: 1, alpha: 0.8 });
    }
  }

  protected override drawLive({ e, reduced }: GroundFrame): void {
    const { samples } = this.layout;
    if (reduced || samples.length < 18) return;
    const i = this.walk(e);
    // It hides while the bark ahead of it still grows.
    if (e < samples[Math.min(samples.length - 1, i + 1)]!.born + barkGrowMs) return;
    const { x, y, heading } = this.at;
    const c = Math.cos(heading);
    const s = Math.sin(heading);
    const g = this.live;
    const legs = 0.7 * Math.sin(e / 90);
    for (const side of [-1, 1]) {
      for (const [along, swing] of [
        [-1.2, legs],
        [0, -legs],
        [1.2, legs],
      ] as const) {
        const ax = x + c * along;
        const ay = y + s * along;
        g.moveTo(ax, ay).lineTo(ax + c * swing - s * side * 3.2, ay + s * swing + c * side * 3.2);
      }
    }
    g.moveTo(x + c * 3.2, y + s * 3.2).lineTo(x + c * 5.2 - s * 1.6, y + s * 5.2 + c * 1.6);
    g.moveTo(x + c * 3.2, y + s * 3.2).lineTo(x + c * 5.2 + s * 1.6, y + s * 5.2 - c * 1.6);
    g.stroke({ color: 0x2a2938, width: 0.6 });
    g.poly(ellipsePolygon(x, y, 3.4, 2.2, heading, 12), true).fill({ color: 0x3b3a52 });
    g.poly(ellipsePolygon(x - 0.8, y - 0.7, 1.4, 0.8, heading, 8), true).fill({ color: 0x8f93c8, alpha: 0.8 });
  }

  protected override buildTouches(): boolean {
    this.beetle = undefined;
    if (this.layout.samples.length < 18) return true;
    const node = new Container();
    const legs = (along: readonly number[], side: number) => {
      const g = new Graphics();
      for (const a of along) g.moveTo(a, 0).lineTo(a, side * 3.2);
      g.stroke({ color: 0x2a2938, width: 0.6 });
      node.addChild(g);
      return g;
    };
    const swingOut = [legs([-1.2, 1.2], -1), legs([-1.2, 1.2], 1)];
    const swingIn = [legs([0], -1), legs([0], 1)];
    const head = new Graphics();
    head.moveTo(3.2, 0).lineTo(5.2, 1.6).moveTo(3.2, 0).lineTo(5.2, -1.6).stroke({ color: 0x2a2938, width: 0.6 });
    head.poly(ellipsePolygon(0, 0, 3.4, 2.2, 0, 12), true).fill({ color: 0x3b3a52 });
    node.addChild(head);
    // The shine sits up and to the left of the body whichever way it faces.
    const shine = new Graphics();
    shine.poly(ellipsePolygon(0, 0, 1.4, 0.8, 0, 8), true).fill({ color: 0x8f93c8, alpha: 0.8 });
    this.touches.addChild(node, shine);
    this.beetle = { node, shine, swingOut, swingIn };
    return true;
  }

  protected override moveTouches({ e }: GroundFrame): void {
    const beetle = this.beetle;
    if (!beetle) return;
    this.walk(e);
    const { x, y, heading } = this.at;
    beetle.node.position.set(x, y);
    beetle.node.rotation = heading;
    beetle.shine.position.set(x - 0.8, y - 0.7);
    beetle.shine.rotation = heading;
    const swing = 0.7 * Math.sin(e / 90);
    shear(beetle.swingOut[0]!, -1, swing);
    shear(beetle.swingOut[1]!, 1, swing);
    shear(beetle.swingIn[0]!, -1, -swing);
    shear(beetle.swingIn[1]!, 1, -swing);
  }
}

/** Carries the feet of a side's legs, 3.2 px out, `by` px along: a shear of by / 3.2. */
function shear(g: Graphics, side: number, by: number): void {
  g.skew.x = Math.atan((side * by) / 3.2);
  g.scale.y = 1 / Math.cos(g.skew.x);
}
