import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { smoothstep } from '../../creations/drawing/easing';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';
import { DesertWind } from './desertWind';
import { StrokeCache } from './StrokeCache';
import { isWater } from './strokeKinds';
import { pointAlong, strokeTrace } from './strokeTrace';

const stemColours = [0x86a883, 0xa3c09a, 0x6f9879];
const flowerColours = [0xfff3dc, 0xf4b8b0, 0xf7c97e];
const perStroke = 40;
const maxClumps = 64;
const growS = 4.5;

interface Stem {
  readonly colour: number;
  readonly tall: number;
  readonly lean: number;
  readonly phase: number;
  readonly flower: number | undefined;
}

interface Clump {
  readonly key: string;
  readonly x: number;
  readonly y: number;
  readonly delay: number;
  readonly scale: number;
  readonly stems: readonly Stem[];
}

export const sandBloom: BehaviourFactory = (given, m) => {
  const o = optionsOf('sand-bloom', given);
  const { width: W, height: H } = m;
  const s = Math.min(H, 0.75 * W);
  const reach = 0.03 * s;
  const cell = 0.14 * s;
  const clumpsOf = new StrokeCache((stroke: Stroke): Clump[] => {
    const trace = strokeTrace(stroke);
    const step = 0.035 * s;
    const n = Math.min(perStroke, Math.floor(trace.length / step) + 1);
    return Array.from({ length: n }, (_, index) => {
      const p = pointAlong(trace, index * step);
      const next = seededRandom(stroke.seed + 7919 * index);
      const stems = Array.from({ length: 4 + Math.floor(next() * 4) }, (_, j) => ({
        colour: stemColours[j % 3]!,
        tall: 12 + 16 * next(),
        lean: (next() - 0.5) * 0.6,
        phase: next() * 2 * Math.PI,
        flower: next() < 2 / 3 ? flowerColours[Math.floor(next() * 3)]! : undefined,
      }));
      return {
        key: `${stroke.id}:${index}`,
        x: p.x,
        y: Math.max(p.y, o.ground * H),
        delay: Math.min(index, 8) * 0.25,
        scale: 0.45 + 0.95 * clamp((p.y - 0.55 * H) / (0.45 * H)),
        stems,
      };
    });
  });
  const bornAt = new Map<string, number>();
  const node = new Container();
  const drawn = new Graphics();
  node.addChild(drawn);
  const wind = new DesertWind();
  let first = true;
  let cells = 0;
  return {
    node,
    answers: () => cells,
    update(worldTime, reduced, strokes) {
      wind.update(worldTime, reduced, strokes);
      clumpsOf.prune(strokes);
      const t = reduced ? 0 : worldTime;
      const clumps: Clump[] = [];
      for (let i = strokes.length - 1; i >= 0 && clumps.length < maxClumps; i -= 1) {
        const stroke = strokes[i]!;
        if (!isWater(stroke) || stroke.points.length === 0) continue;
        clumps.push(...clumpsOf.get(stroke).slice(0, maxClumps - clumps.length));
      }
      const keys = new Set<string>();
      for (const c of clumps) {
        keys.add(c.key);
        // Clumps already there at the first update count as grown.
        if (!bornAt.has(c.key)) bornAt.set(c.key, first ? -Infinity : worldTime);
      }
      for (const key of bornAt.keys()) if (!keys.has(key)) bornAt.delete(key);
      first = false;
      const counts = new Map<string, number>();
      for (const c of clumps) {
        const key = `${Math.floor(c.x / cell)},${Math.floor(c.y / cell)}`;
        counts.set(key, (counts.get(key) ?? 0) + 1);
      }
      cells = [...counts.values()].filter((n) => n >= 3).length;
      drawn.clear();
      const shown = clumps.map((c) => ({ c, g: reduced ? 1 : smoothstep(clamp((worldTime - bornAt.get(c.key)! - c.delay) / growS)) })).sort((a, b) => a.c.y - b.c.y);
      for (const { c, g } of shown) {
        if (g <= 0) continue;
        drawn.ellipse(c.x, c.y, 2 * reach * c.scale, 0.75 * reach * c.scale).fill({ color: 0xcfa688, alpha: 0.2 * g });
        drawn.ellipse(c.x, c.y, 1.3 * reach * c.scale, 0.475 * reach * c.scale).fill({ color: 0xb9c99a, alpha: 0.24 * g });
        for (const stem of c.stems) {
          const sway = 1.6 * c.scale * (1 + 0.5 * (wind.wind - 1)) * g * Math.sin(1.5 * t + stem.phase);
          const tall = stem.tall * c.scale * g;
          const tipX = c.x + stem.lean * tall + sway;
          const tipY = c.y - tall;
          drawn
            .moveTo(c.x, c.y)
            .quadraticCurveTo(c.x + stem.lean * tall * 0.3, c.y - tall * 0.5, tipX, tipY)
            .stroke({ color: stem.colour, width: Math.max(1, 1.3 * c.scale), cap: 'round' });
          const leaf = 3.2 * c.scale * g;
          drawn.ellipse(c.x + stem.lean * tall * 0.2 - leaf, c.y - tall * 0.35, leaf, leaf * 0.35).fill({ color: stem.colour });
          drawn.ellipse(c.x + stem.lean * tall * 0.25 + leaf, c.y - tall * 0.5, leaf, leaf * 0.35).fill({ color: stem.colour });
          if (stem.flower !== undefined && g > 0.5) {
            const r = 2.4 * c.scale * (g - 0.5) * 2;
            drawn.circle(tipX, tipY, r).fill({ color: stem.flower });
            drawn.circle(tipX - 0.35 * r, tipY - 0.35 * r, 0.35 * r).fill({ color: 0xffffff, alpha: 0.7 });
            drawn.circle(tipX, tipY, 0.4 * r).fill({ color: 0xf0b45a });
          }
        }
      }
    },
  };
};
