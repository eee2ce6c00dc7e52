import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import type { AnimalFrame } from './AnimalView';
import { courseDistanceAt, courseTimeAt } from './course';
import { FlierView } from './FlierView';
import { middleRevealed } from './groundMarks';
import { koiLayout, type Koi, type KoiLayout } from './koiLayout';
import { drawTrail, ownClock } from './motion';
import { line, polyline } from './shapes';
import { spineNormal, spineOnCourse, spineOutline } from './spine';

const patterns = [
  { body: 0xf7f1e6, fin: 0xffffff, red: 0xe2553f, other: 0xf0a25a },
  { body: 0xf0c458, fin: 0xf8e29a, red: 0xe9a23c, other: 0xf8dc8a },
  { body: 0xf3ede2, fin: 0xfffaf0, red: 0xe4624a, other: 0x3d3d4a },
  { body: 0x86a2bd, fin: 0xc7d6e4, red: 0xe9904f, other: 0xdfe8ef },
];
const widths = [0.4, 0.72, 0.9, 0.95, 0.9, 0.78, 0.62, 0.46, 0.34, 0.25];
const J = widths.length - 1;
const spine = new Array<number>(widths.length * 2).fill(0);
const edge: number[] = [];

export class KoiView extends FlierView<KoiLayout> {
  constructor(stroke: Stroke) {
    super(stroke, koiLayout);
  }

  protected override drawGround(g: Graphics, frame: AnimalFrame): void {
    if (frame.revealed === 0) return;
    const points = this.stroke.points;
    const mid = middleRevealed(points, frame.revealed);
    const m = this.moisture(mid.x, mid.y);
    drawTrail(g, points, frame.revealed, 0x8cc3cf, 36 + 10 * points[0]!.pressure, 0.22 * (1 - 0.7 * m));
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const { koi, course } = this.layout;
    koi.forEach((fish, i) => {
      const f = this.flier(i);
      f.body.clear();
      const age = frame.elapsed - fish.bornAt;
      const presence = this.presence(age, 700);
      if (!this.show(f, presence)) return;
      const s = ownClock(age, frame.reduced);
      const S = fish.size * (0.55 + 0.45 * presence);
      const D = courseDistanceAt(course, courseTimeAt(course, fish.slot) + s);
      spineOnCourse(course, D, 0.8 * S, (j) => (frame.reduced ? 0 : Math.sin(s * fish.wave - j * 0.75 + fish.phase) * S * (0.1 + 0.5 * (j / J))), spine);
      drawKoi(f.body, fish, S, s, frame.reduced);
      if (!frame.reduced) {
        const ring = (((s + 2 * fish.phase) % 8) + 8) % 8;
        if (ring < 1.8) {
          const k = ring / 1.8;
          this.effects()
            .circle(spine[0]!, spine[1]!, 2 + 1.8 * S * k)
            .stroke({ color: 0xffffff, width: 1, alpha: (1 - k) * 0.5 * presence });
        }
      }
    });
    this.hideFrom(koi.length);
  }
}

function drawKoi(g: Graphics, fish: Koi, S: number, s: number, reduced: boolean): void {
  const colours = patterns[fish.pattern]!;
  spineOutline(spine, widths, 1.1 * S, edge);
  g.poly(edge.map((v, k) => v + (k % 2 === 0 ? 3 : 5))).fill({ color: 0x3f7f8f, alpha: 0.1 });
  const sway = reduced ? 0 : Math.sin(s * 5 + fish.phase);
  // The double tail fin, swaying behind the last spine point.
  const tx = spine[J * 2]!;
  const ty = spine[J * 2 + 1]!;
  let bx = tx - spine[(J - 1) * 2]!;
  let by = ty - spine[(J - 1) * 2 + 1]!;
  const bl = Math.hypot(bx, by) || 1;
  bx /= bl;
  by /= bl;
  for (const side of [-1, 1]) {
    const a = side * 0.55 + sway * 0.3;
    const cx = Math.cos(a) * bx - Math.sin(a) * by;
    const cy = Math.sin(a) * bx + Math.cos(a) * by;
    g.poly([tx, ty, tx + cx * 1.9 * S - by * side * 0.25 * S, ty + cy * 1.9 * S + bx * side * 0.25 * S, tx + cx * 1.5 * S, ty + cy * 1.5 * S]).fill({
      color: colours.fin,
      alpha: 0.85,
    });
  }
  // Pectoral fins paddling at spine point 2.
  const [nx, ny] = spineNormal(spine, 2);
  const paddle = reduced ? 0.5 : 0.5 + 0.5 * Math.sin(s * 3 + fish.phase);
  for (const side of [-1, 1]) {
    const ex = spine[4]! + nx * side * 0.8 * S;
    const ey = spine[5]! + ny * side * 0.8 * S;
    g.poly([ex, ey, ex + nx * side * (0.6 + 0.4 * paddle) * S - bx * 0.7 * S, ey + ny * side * (0.6 + 0.4 * paddle) * S - by * 0.7 * S, ex - bx * 0.8 * S, ey - by * 0.8 * S]).fill(
      { color: colours.fin, alpha: 0.8 },
    );
  }
  g.poly(spineOutline(spine, widths, S, edge).slice()).fill({ color: colours.body });
  for (const patch of fish.patches) {
    const part = spine.slice(patch.from * 2, patch.to * 2 + 2);
    if (part.length < 4) continue;
    g.poly(spineOutline(part, widths.slice(patch.from, patch.to + 1), patch.width * 0.92 * S, edge).slice()).fill({ color: patch.red ? colours.red : colours.other });
  }
  polyline(g, spine.slice(2, 16), Math.max(0.6, 0.12 * S), 0xffffff, 0.22);
  let hx = spine[0]! - spine[2]!;
  let hy = spine[1]! - spine[3]!;
  const hl = Math.hypot(hx, hy) || 1;
  hx /= hl;
  hy /= hl;
  for (const side of [-1, 1]) {
    const ex = spine[0]! - hx * 0.1 * S - hy * side * 0.22 * S;
    const ey = spine[1]! - hy * 0.1 * S + hx * side * 0.22 * S;
    g.circle(ex, ey, Math.max(0.6, 0.09 * S)).fill({ color: 0x26323a });
    const mx = spine[0]! + hx * 0.3 * S;
    const my = spine[1]! + hy * 0.3 * S;
    line(g, mx, my, mx + hx * 0.3 * S - hy * side * 0.35 * S, my + hy * 0.3 * S + hx * side * 0.35 * S, Math.max(0.4, 0.05 * S), colours.red, 0.7);
  }
}
