import { clamp } from '../../model/clamp';
import { pointAtDistance } from '../../model/pointAtDistance';
import { strokeLength } from '../../model/strokeLength';
import { gateRandom, tapPx, type MetalStroke } from './metalScheme';

export const maxPanels = 40;
const candidateStepPx = 3;

export interface GatePanel {
  /** The middle of its foot on the stroke. */
  readonly x: number;
  readonly y: number;
  readonly level: number;
  readonly bays: number;
  readonly gap: number;
  readonly height: number;
  readonly thickness: number;
  /** Windings of its scrolls, one per bay and band. */
  readonly windings: readonly number[];
  /** +1 hinges on the right, -1 on the left. */
  readonly hingeSide: number;
  readonly tone: number;
  /** +1 grows rightwards, -1 leftwards. */
  readonly dir: number;
  /** The bar that glints, or -1. */
  readonly glintBar: number;
  /** s */
  readonly glintPeriod: number;
  readonly phase: number;
  readonly bornAt: number;
}

export interface IronGateLayout {
  readonly items: readonly GatePanel[];
}

/** The gate's weight at distance d: pressure and slowness over the last 48 px. */
export function gateWeight(stroke: MetalStroke, d: number): number {
  const L = strokeLength(stroke);
  const first = stroke.points[0]!.distance;
  let sum = 0;
  for (const back of [48, 24, 0]) {
    const q = pointAtDistance(stroke, first + clamp(d - back, Math.min(24, L), L));
    sum += 0.5 * q.pressure + 0.62 * (1 - clamp(q.speed));
  }
  return clamp((sum / 3 - 0.2) / 0.7);
}

const round1 = (v: number) => Math.round(v * 10) / 10;

function panel(seed: number, i: number, x: number, y: number, weight: number, angle: number, time: number, tap: { height: number } | undefined): GatePanel {
  const random = gateRandom(seed, i);
  const a1 = random();
  const a2 = random();
  const a3 = random();
  const level = tap ? 1 : weight < 0.3 ? 0 : weight < 0.62 ? 1 : 2;
  const bays = tap ? 3 : level === 2 ? (a1 < 0.6 ? 4 : 5) : a1 < 0.6 ? 3 : 4;
  const gap = tap ? 11.5 : [8.5 + 1.2 * a3, 11.5 + 1.5 * a3, 14.5 + 2 * a3][level]!;
  const height = tap ? tap.height : (26 + 66 * weight) * (0.93 + 0.14 * a2);
  const thickness = tap ? 2.25 : 1.5 + 1.5 * weight;
  const bands = level === 0 ? 0 : level;
  const windings = Array.from({ length: bays * bands }, () => 0.9 + 0.15 * random());
  const hingeSide = random() < 0.5 ? -1 : 1;
  const tone = Math.floor(3 * random());
  const glints = random() < 0.45;
  const glintBar = Math.floor(random() * (bays + 1));
  const glintPeriod = 6 + 4 * random();
  const phase = 2 * Math.PI * random();
  return {
    x: round1(x),
    y: round1(y),
    level,
    bays,
    gap: round1(gap),
    height: round1(height),
    thickness: round1(thickness),
    windings,
    hingeSide,
    tone,
    dir: Math.cos(angle) < -0.2 ? -1 : 1,
    glintBar: glints ? glintBar : -1,
    glintPeriod,
    phase,
    bornAt: time + 40,
  };
}

export function ironGateLayout(stroke: MetalStroke): IronGateLayout {
  const first = stroke.points[0]!;
  const L = strokeLength(stroke);
  if (L < tapPx) return { items: [panel(stroke.seed, 0, first.x, first.y, 0.5, 0, first.time, { height: 40 + 12 * first.pressure })] };
  const placed: { panel: GatePanel; d: number }[] = [];
  for (let d = 0; d <= L && placed.length < maxPanels; d += candidateStepPx) {
    const q = pointAtDistance(stroke, first.distance + d);
    const p = panel(stroke.seed, placed.length, q.x, q.y, gateWeight(stroke, d), q.angle, q.time, undefined);
    const prev = placed[placed.length - 1];
    if (prev) {
      const half = (p.bays * p.gap) / 2;
      const prevHalf = (prev.panel.bays * prev.panel.gap) / 2;
      const close = Math.abs(p.x - prev.panel.x) < half + prevHalf + 2;
      const near = d - prev.d < 2.4 * (half + prevHalf);
      if (close && near) continue;
    }
    placed.push({ panel: p, d });
  }
  // Farther panels (higher up) stand behind nearer ones.
  const items = placed.map((p) => p.panel).sort((a, b) => a.y - b.y || a.x - b.x);
  return { items };
}
