import { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { framed, pieceFrame } from './groundShapes';
import { GroundView, type GroundFrame } from './GroundView';
import { dropBounce, dropSquash, logDropMs, logLayout, type Log, type LogLayout } from './logLayout';

const tones = [0xa5744b, 0xc8955a, 0xb57d5a, 0xbc9f6c];

/** The log's outline in its own frame (along, across), squashed by l. */
function outline(log: Log, l: number): number[] {
  const half = log.length / 2;
  const r = log.radius;
  const capR = 0.4 * r;
  const out: number[] = [];
  const along = (a: number) => a * log.face * (1 - 0.5 * l);
  const across = (b: number) => b * (1 + l);
  for (let j = 0; j < 8; j += 1) out.push(along(-half + capR + ((log.length - 2 * capR) * j) / 7), across(-r * (1 + 0.09 * log.bumps[j]!)));
  for (let j = 1; j <= 7; j += 1) {
    const a = -Math.PI / 2 + (Math.PI * j) / 8;
    out.push(along(half - capR + Math.cos(a) * capR), across(Math.sin(a) * r));
  }
  for (let j = 7; j >= 0; j -= 1) out.push(along(-half + capR + ((log.length - 2 * capR) * j) / 7), across(r * (1 + 0.09 * log.bumps[8 + j]!)));
  for (let j = 1; j <= 7; j += 1) {
    const a = Math.PI / 2 + (Math.PI * j) / 8;
    out.push(along(-half + capR + Math.cos(a) * capR), across(Math.sin(a) * r));
  }
  return out;
}

export class LogView extends GroundView<LogLayout> {
  private glints: { node: Graphics; log: Log }[] = [];

  constructor(stroke: Stroke) {
    super(stroke, logLayout);
  }

  protected drawStill({ e, reduced }: GroundFrame): void {
    for (const log of this.layout.logs) if (e >= log.born) this.drawLog(log, e, reduced);
  }

  private drawLog(log: Log, e: number, reduced: boolean): void {
    const g = this.still;
    const k = reduced ? 1 : clamp((e - log.born - 20) / logDropMs);
    const height = reduced ? 0 : dropBounce(k);
    const l = reduced ? 0 : 0.09 * dropSquash(k);
    const rock = reduced || k < 0.5 ? 0 : 0.05 * log.tilt * Math.sin(26 * (k - 0.5)) * (1 - k);
    const alpha = reduced ? 1 : clamp(7 * k);
    const r = log.radius;
    const w = this.wet(log.x, log.y);
    const wood = mixColour(tones[log.tone]!, 0x5e4636, 0.22 * w);
    const dark = mixColour(wood, 0x4a3328, 0.5);
    const light = mixColour(wood, 0xfff0d2, 0.42);
    const angle = log.angle + rock + log.tilt * 0.35 * height;
    const frame = pieceFrame(log.x, log.y - height * (13 + 0.9 * r), angle);
    const shape = outline(log, l);
    const C = 0.45 * Math.sin(log.angle) - 0.89 * Math.cos(log.angle) >= 0 ? 1 : -1;
    for (const [scale, along, across, a] of [
      [1.12 * (1 + 0.25 * height), 0.26, 1.2, 0.06],
      [1.02, 0.16, 0.8, 0.13],
    ] as const) {
      const shadow = pieceFrame(log.x + along * r * Math.cos(log.angle), log.y + (0.36 + 0.6 * height) * r * across, log.angle);
      g.poly(framed(shadow, shape, scale), true).fill({ color: 0x4a3a30, alpha: a * (1 - 0.5 * height) * alpha });
    }
    g.poly(framed(frame, shape, 1.07), true).stroke({ color: 0xffffff, width: 1.6, alpha: 0.2 * alpha });
    g.poly(framed(frame, shape), true)
      .fill({ color: wood, alpha: 0.96 * alpha })
      .stroke({ color: dark, width: 1, alpha: 0.55 * alpha });
    const half = log.length / 2;
    const strip = (across: number, colour: number, width: number, a: number) => {
      g.moveTo(...frame(-half * 0.8, across * r)).lineTo(...frame(half * 0.8, across * r));
      g.stroke({ color: colour, width, alpha: a * alpha, cap: 'round' });
    };
    strip(-0.62 * C, dark, 0.62 * r, 0.2);
    strip(0.38 * C, light, 0.4 * r, 0.36);
    strip(0.42 * C, 0xfff6e0, 0.14 * r, 0.28);
    for (const line of log.grain) {
      for (let i = 0; i < 6; i += 1) {
        const along = (line.from + ((line.to - line.from) * i) / 5) * half * 0.85;
        const across = (line.across + Math.sin(1.3 * i + line.phase) * line.wave) * r;
        if (i === 0) g.moveTo(...frame(along, across));
        else g.lineTo(...frame(along, across));
      }
      g.stroke(line.light ? { color: light, width: 1.1, alpha: 0.4 * alpha } : { color: dark, width: 1, alpha: 0.32 * alpha });
    }
    for (const knot of log.knots) {
      const [x, y] = frame(knot.along * half, knot.across * r);
      const s = knot.size * r;
      g.ellipse(x, y, 1.55 * s, 1.1 * s).fill({ color: light, alpha: 0.22 * alpha });
      g.ellipse(x, y, 1.05 * s, 0.75 * s).fill({ color: dark, alpha: 0.55 * alpha });
      g.ellipse(x, y, 0.45 * s, 0.32 * s).fill({ color: mixColour(dark, 0x2a1b14, 0.4), alpha: 0.5 * alpha });
    }
    // The bark highlight along the lit side.
    for (let j = 0; j < 8; j += 1) {
      const along = (-0.85 + (1.7 * j) / 7) * half;
      if (j === 0) g.moveTo(...frame(along, -C * r * 0.92));
      else g.lineTo(...frame(along, -C * r * 0.92));
    }
    g.stroke({ color: 0xfff1d6, width: 1.6, alpha: 0.5 * alpha });
    // The cut end.
    const capR = 0.4 * r;
    const [ex, ey] = frame(log.face * (half - capR) * (1 - 0.5 * l), 0);
    const end = (sx: number, sy: number) => {
      const out: number[] = [];
      for (let i = 0; i < 16; i += 1) {
        const a = (i / 16) * Math.PI * 2;
        const [x, y] = frame(log.face * (half - capR) * (1 - 0.5 * l) + Math.cos(a) * sx, Math.sin(a) * sy);
        out.push(x, y);
      }
      return out;
    };
    g.poly(end(0.95 * capR, 0.93 * r), true).fill({ color: mixColour(wood, 0x5e3f2a, 0.3), alpha });
    g.poly(end(0.8 * capR, 0.78 * r), true)
      .fill({ color: mixColour(0xf0dcae, wood, 0.12 * w), alpha })
      .stroke({ color: mixColour(wood, 0xc79a62, 0.4), width: 1, alpha });
    const rings = Math.min(4, log.rings);
    for (let i = 1; i <= rings; i += 1) {
      const f = i / (rings + 1);
      g.poly(end(0.8 * capR * f, 0.78 * r * f), true).stroke({ color: 0xbc8a54, width: 0.8, alpha: (0.55 - 0.22 * f) * alpha });
    }
    g.circle(ex, ey, Math.max(0.8, 0.08 * r)).fill({ color: 0xa87442, alpha });
    g.moveTo(ex, ey).lineTo(ex + Math.cos(log.crack) * 0.3 * capR, ey + Math.sin(log.crack) * 0.7 * r);
    g.stroke({ color: 0x8a5a32, width: 0.8, alpha: 0.6 * alpha });
  }

  protected override drawLive({ e, s }: GroundFrame): void {
    const g = this.live;
    for (const log of this.layout.logs) {
      if (e < log.born + 20 + logDropMs) continue;
      const v = Math.max(0, Math.sin(0.55 * s - 0.012 * log.x - 0.008 * log.y + this.layout.phase + 0.3 * log.phase)) ** 6;
      if (v <= 0.02) continue;
      const C = 0.45 * Math.sin(log.angle) - 0.89 * Math.cos(log.angle) >= 0 ? 1 : -1;
      const half = log.length / 2;
      const frame = pieceFrame(log.x, log.y, log.angle);
      g.moveTo(...frame((0.15 - 0.5) * 2 * half * log.face, -C * 0.6 * log.radius)).lineTo(...frame((0.55 - 0.5) * 2 * half * log.face, -C * 0.6 * log.radius));
      g.stroke({ color: 0xffffff, width: Math.max(1.2, 0.16 * log.radius), alpha: 0.3 * v, cap: 'round' });
      const [x, y] = frame(log.face * (half - 0.5 * log.radius), -0.3 * log.radius);
      g.ellipse(x, y, 0.2 * log.radius, 0.12 * log.radius).fill({ color: 0xffffff, alpha: 0.22 * v });
    }
  }

  /** Each log's glint, drawn once; it comes and goes by its alpha. */
  protected override buildTouches(): boolean {
    this.glints = this.layout.logs.map((log) => {
      const node = new Graphics();
      const C = 0.45 * Math.sin(log.angle) - 0.89 * Math.cos(log.angle) >= 0 ? 1 : -1;
      const half = log.length / 2;
      const frame = pieceFrame(log.x, log.y, log.angle);
      node.moveTo(...frame((0.15 - 0.5) * 2 * half * log.face, -C * 0.6 * log.radius)).lineTo(...frame((0.55 - 0.5) * 2 * half * log.face, -C * 0.6 * log.radius));
      node.stroke({ color: 0xffffff, width: Math.max(1.2, 0.16 * log.radius), alpha: 0.3, cap: 'round' });
      const [x, y] = frame(log.face * (half - 0.5 * log.radius), -0.3 * log.radius);
      node.ellipse(x, y, 0.2 * log.radius, 0.12 * log.radius).fill({ color: 0xffffff, alpha: 0.22 });
      this.touches.addChild(node);
      return { node, log };
    });
    return true;
  }

  protected override moveTouches({ e, s }: GroundFrame): void {
    for (const { node, log } of this.glints) {
      const v = Math.max(0, Math.sin(0.55 * s - 0.012 * log.x - 0.008 * log.y + this.layout.phase + 0.3 * log.phase)) ** 6;
      node.visible = e >= log.born + 20 + logDropMs && v > 0.02;
      node.alpha = v;
    }
  }
}
