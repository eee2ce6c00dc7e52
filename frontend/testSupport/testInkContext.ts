import { Graphics } from 'pixi.js';
import type { InkContext, SpriteKind, SpritePoolLike, Trace, TraceDot } from '../creations/lettering/InkStyle';
import { inkHash } from '../creations/lettering/inkDrawing';
import { TraceMemo } from '../creations/lettering/TraceMemo';

/** One sprite an ink put, as the test pool records it. */
export interface PutSprite {
  readonly kind: SpriteKind;
  readonly x: number;
  readonly y: number;
  readonly width: number;
  readonly height: number;
  readonly alpha: number;
  readonly tint: number;
  readonly rotation: number;
  readonly light: boolean;
}

/** A sprite pool that records what is put into it. */
export class RecordingPool implements SpritePoolLike {
  readonly sprites: PutSprite[] = [];
  put(kind: SpriteKind, x: number, y: number, width: number, height: number, alpha: number, tint: number, rotation = 0, light = false): void {
    this.sprites.push({ kind, x, y, width, height, alpha, tint, rotation, light });
  }
}

/** Dots every `spacing` px along polylines of world points, drawn `msPerPx` apart. */
export function testTrace(polylines: readonly (readonly { x: number; y: number }[])[], spacing = 3, msPerPx = 2): Trace {
  const dots: TraceDot[] = [];
  let s = 0;
  polylines.forEach((line, p) => {
    let first = true;
    for (let i = 0; i < line.length; i += 1) {
      const a = line[i]!;
      const b = line[Math.min(i + 1, line.length - 1)]!;
      const seg = Math.hypot(b.x - a.x, b.y - a.y);
      const tx = seg > 0 ? (b.x - a.x) / seg : 1;
      const ty = seg > 0 ? (b.y - a.y) / seg : 0;
      const steps = i === line.length - 1 ? 1 : Math.max(1, Math.floor(seg / spacing));
      for (let k = 0; k < steps; k += 1) {
        const f = i === line.length - 1 ? 0 : k / steps;
        const d = seg * f;
        dots.push({ x: a.x + tx * d, y: a.y + ty * d, tx, ty, nx: -ty, ny: tx, s: s + d, at: (s + d) * msPerPx, pressure: 0.5, ...(first && p > 0 ? { lift: true } : {}) });
        first = false;
      }
      if (i < line.length - 1) s += seg;
    }
  });
  return { dots, length: s };
}

/** An ink context over a trace with real Graphics and a recording pool; `over` sets any field. */
export function testInkContext(trace: Trace, over: Partial<InkContext> = {}): InkContext & { readonly fx: RecordingPool } {
  const xs = trace.dots.map((d) => d.x);
  const ys = trace.dots.map((d) => d.y);
  const left = Math.min(...xs);
  const top = Math.min(...ys);
  const w = Math.max(...xs) - left;
  const h = Math.max(...ys) - top;
  const seed = over.seed ?? 12345;
  const now = over.now ?? 5000;
  const reduced = over.reduced ?? false;
  const base: InkContext = {
    ink: new Graphics(),
    g: new Graphics(),
    fx: new RecordingPool(),
    trace,
    memo: new TraceMemo(),
    cells: undefined,
    pitch: 0,
    seed,
    now,
    time: reduced ? 0 : 3.2,
    w: 7,
    reduced,
    live: false,
    head: undefined,
    lead: true,
    letter: { cx: left + w / 2, cy: top + h / 2, w, h, r: Math.hypot(w, h) / 2 },
    lettered: false,
    power: 0,
    since: -1,
    burst: 0,
    age: (dot) => (reduced ? 1e9 : now - dot.at),
    rand: (i, k = 0) => inkHash(seed, i, k),
    each(spacing, fn) {
      let next = 0;
      let index = 0;
      for (const dot of trace.dots) {
        if (dot.s >= next) {
          fn(dot, index);
          index += 1;
          next = (Math.floor(dot.s / spacing) + 1) * spacing;
        }
      }
    },
    at(s) {
      const dots = trace.dots;
      let best = dots[0]!;
      for (const d of dots) if (d.s <= s) best = d;
      return best;
    },
  };
  return { ...base, ...over, fx: (over.fx as RecordingPool | undefined) ?? (base.fx as RecordingPool) };
}
