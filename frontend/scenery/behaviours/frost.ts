import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';
import { GlowPool } from './GlowPool';
import { StrokeCache } from './StrokeCache';
import { isFire, newest } from './strokeKinds';
import { strokeBounds } from './strokeSamples';
import { pointAlong, strokeTrace } from './strokeTrace';

const sparkEveryPx = 34;
const maxGroups = 24;
const maxSparks = 420;
const appearS = 3.2;

interface Spark {
  readonly x: number;
  readonly y: number;
  readonly size: number;
  readonly crystal: boolean;
  readonly colour: number;
  readonly rank: number;
  readonly rate: number;
  readonly phase: number;
}

function sparksOf(stroke: Stroke): Spark[] {
  const trace = strokeTrace(stroke);
  const groups = Math.min(maxGroups, Math.floor(trace.length / sparkEveryPx) + 1);
  const out: Spark[] = [];
  for (let g = 0; g < groups; g += 1) {
    const at = pointAlong(trace, g * sparkEveryPx);
    const next = seededRandom(stroke.seed + 7919 * g + 17);
    for (let k = 0; k < 2; k += 1) {
      const angle = next() * 2 * Math.PI;
      const distance = 14 + 56 * next();
      const crystal = next() < 0.3;
      const size = (3.6 + 4 * next()) * (crystal ? 1.4 : 1);
      const colour = next() < 0.45 ? 0x9db8f0 : 0xffffff;
      const rank = (g / maxGroups) * 0.55 + 0.45 * next();
      out.push({
        x: at.x + Math.cos(angle) * distance,
        y: at.y + Math.sin(angle) * distance * 0.8,
        size,
        crystal,
        colour,
        rank,
        rate: 1 + 2 * next(),
        phase: next() * 2 * Math.PI,
      });
    }
  }
  return out;
}

function drawSpark(g: Graphics, s: Spark, alpha: number): void {
  if (s.crystal) {
    for (let i = 0; i < 3; i += 1) {
      const a = (i * Math.PI) / 3 + Math.PI / 2;
      const dx = Math.cos(a) * s.size;
      const dy = Math.sin(a) * s.size;
      g.moveTo(s.x - dx, s.y - dy).lineTo(s.x + dx, s.y + dy);
    }
    g.stroke({ color: s.colour, width: 1.6, alpha, cap: 'round' });
    g.circle(s.x, s.y, 1).fill({ color: 0xffffff, alpha });
    return;
  }
  const points: number[] = [];
  for (let i = 0; i < 8; i += 1) {
    const a = (i * Math.PI) / 4;
    const r = i % 2 === 0 ? s.size : 0.3 * s.size;
    points.push(s.x + Math.cos(a) * r, s.y + Math.sin(a) * r);
  }
  g.poly(points).fill({ color: s.colour, alpha });
}

export const frost: BehaviourFactory = (given, m, geometry) => {
  const o = optionsOf('frost', given);
  const { width: W, height: H } = m;
  const node = new Container();
  const glowLayer = new Container();
  const glows = new GlowPool(glowLayer, geometry);
  const drawn = new Graphics();
  node.addChild(glowLayer, drawn);
  const sparks = new StrokeCache(sparksOf);
  const firstSeen = new Map<number, number>();
  let cells = 0;
  return {
    node,
    answers: () => cells,
    update(worldTime, reduced, strokes) {
      const t = reduced ? 0 : worldTime;
      const recent = newest(strokes, 16).filter((s) => s.points.length > 0);
      sparks.prune(recent);
      const ids = new Set(recent.map((s) => s.id));
      for (const id of firstSeen.keys()) if (!ids.has(id)) firstSeen.delete(id);
      const cell = Math.max(80, 0.14 * W);
      cells = Math.min(9, new Set(recent.map((s) => `${Math.floor(s.points[0]!.x / cell)},${Math.floor(s.points[0]!.y / cell)}`)).size);
      glows.begin();
      drawn.clear();
      let shown = 0;
      let glowing = 0;
      let melting = 0;
      for (let i = recent.length - 1; i >= 0; i -= 1) {
        const stroke = recent[i]!;
        if (!firstSeen.has(stroke.id)) firstSeen.set(stroke.id, worldTime);
        const s = reduced ? 1 : clamp((worldTime - firstSeen.get(stroke.id)!) / appearS);
        const b = strokeBounds(stroke);
        const cx = (b.left + b.right) / 2;
        const cy = (b.top + b.bottom) / 2;
        if (isFire(stroke)) {
          if (melting >= 4) continue;
          melting += 1;
          glows.place(cx, cy, b.right - b.left + 60, b.bottom - b.top + 60, 0.8 * s, 0xffc496);
          const poolY = Math.min(1.02 * H, Math.max(b.bottom + 0.03 * H, o.horizon * H + 0.07 * H));
          const wide = b.right - b.left + 80;
          glows.place(cx, poolY, wide, 0.25 * wide, 0.95 * s, 0xffc496);
          for (let j = 0; j < 7; j += 1) {
            const y = poolY + (j - 3) * 0.02 * wide;
            const half = wide * (0.3 - Math.abs(j - 3) * 0.06) + 4 * Math.sin(2 * t + j);
            drawn.moveTo(cx - half, y).lineTo(cx + half, y);
          }
          drawn.stroke({ color: 0xe6f8ff, width: 1, alpha: 0.5 * s * (0.7 + 0.3 * Math.sin(1.7 * t)) });
          continue;
        }
        if (glowing < 10) {
          glowing += 1;
          glows.place(cx, cy, b.right - b.left + 40, b.bottom - b.top + 40, 0.55 * s, 0xc6defc);
        }
        for (const spark of sparks.get(stroke)) {
          if (shown >= maxSparks) break;
          const share = clamp((s - 0.7 * spark.rank) / 0.3);
          if (share <= 0) continue;
          shown += 1;
          const twinkle = reduced ? 0.8 : 0.55 + 0.45 * Math.sin(spark.rate * t + spark.phase);
          glows.place(spark.x, spark.y, 3.8 * spark.size, 3.8 * spark.size, 0.16 * share, 0xcfe2ff);
          drawSpark(drawn, spark, share * twinkle);
        }
      }
      glows.end();
    },
  };
};
