import { Container, Sprite } from 'pixi.js';
import { mixColour } from '../../creations/drawing/mixColour';
import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';
import { coralKinds, growingCoral, pickCoralHue, type CoralHue, type CoralKind } from './coralKit';
import { pearlTexture } from './pearlTexture';
import { redrawShapes } from './redrawShapes';
import { StrokeCache } from './StrokeCache';
import { isFire, isGrowingPlant, newest } from './strokeKinds';
import { strokeSamples } from './strokeSamples';
import { strokeSetKey } from './strokeSetKey';

const maxRedraws = 28;
const pearls = 150;
const sway: Record<CoralKind, number> = { anemone: 0.09, pipes: 0.02, beads: 0.03, dome: 0 };

interface Coral {
  readonly x: number;
  readonly y: number;
  readonly hue: CoralHue;
  readonly kind: CoralKind;
  readonly size: number;
  readonly rank: number;
  readonly base: number;
  readonly phase: number;
  readonly node: Container;
  readonly drawn: Container;
  /** The quantised state last drawn, and the one with no strokes. */
  drawnKey: string;
  baseGrowth: number;
  baseBloom: number;
  level: number;
  warmth: number;
}

/** Growth, bloom and size share of a coral at a level. */
export function coralState(level: number, rank: number): { growth: number; bloom: number; size: number } {
  return {
    growth: clamp((level - 0.5 * rank) / 0.5),
    bloom: clamp((level - 0.95 - 0.25 * rank) * 1.6),
    size: 1 + 0.5 * clamp((level - 1) / 0.7),
  };
}

const quantise = (v: number, steps: number) => Math.round(v * steps);

export const livingCoral: BehaviourFactory = (given, m, geometry) => {
  const o = optionsOf('living-coral', given);
  const { width: W, height: H, unit: u } = m;
  const count = Math.floor(o.count);
  const next = seededRandom(o.seed);
  const node = new Container();
  const corals: Coral[] = Array.from({ length: count }, (_, i) => {
    const x = -0.6 * W + ((i + next()) / count) * 2.2 * W;
    const c = next() ** 1.15;
    const y = H * (0.745 + 0.235 * c);
    const hue = pickCoralHue(next());
    const kind = coralKinds[Math.floor(next() * 4)]!;
    const size = 100 * u * (0.017 + 0.023 * c) * (0.8 + 0.45 * next());
    const rank = next();
    const base = next() < 0.16 ? 0.5 * rank + 0.5 + 0.35 * next() : 0;
    const phase = next() * 2 * Math.PI;
    const holder = geometry.markLeaf(new Container());
    holder.position.set(x, y);
    const drawn = new Container();
    holder.addChild(drawn);
    const state = coralState(base, rank);
    return {
      x,
      y,
      hue,
      kind,
      size,
      rank,
      base,
      phase,
      node: holder,
      drawn,
      drawnKey: '',
      baseGrowth: quantise(state.growth, 18),
      baseBloom: quantise(state.bloom, 8),
      level: base,
      warmth: 0,
    };
  }).sort((a, b) => a.y - b.y);
  for (const c of corals) node.addChild(c.node);
  const pearl = pearlTexture();
  const pearlLayer = new Container();
  node.addChild(pearlLayer);
  const bubbles = Array.from({ length: pearls }, () => {
    const sprite = new Sprite(pearl.texture);
    geometry.recordPicture(sprite, pearl.canvas);
    sprite.anchor.set(0.5);
    sprite.visible = false;
    pearlLayer.addChild(sprite);
    return sprite;
  });
  const samples = new StrokeCache((s: Stroke) => strokeSamples(s, 10));
  let answered = 0;
  let levelsKey: string | undefined;
  const reach = 30 * u + 0.07 * W;
  const measure = (strokes: readonly Stroke[]) => {
    samples.prune(strokes);
    const recent = newest(strokes, 24).filter((s) => s.points.length > 0);
    const lift = Math.min(0.14, 0.018 * strokes.length);
    for (const coral of corals) {
      let sum = 0;
      let warmth = 0;
      for (const s of recent) {
        let near = 0;
        for (const p of samples.get(s)) {
          const dx = p.x - coral.x;
          if (Math.abs(dx) >= reach) continue;
          near = Math.max(near, clamp(1 - Math.hypot(dx, 0.4 * (p.y - coral.y)) / reach) ** 1.5);
        }
        if (isFire(s)) warmth = Math.max(warmth, near);
        sum += near * (isGrowingPlant(s) ? 1.2 : 1);
      }
      coral.level = clamp(coral.base + lift + sum, 0, 1.7);
      coral.warmth = warmth;
    }
  };
  return {
    node,
    answers: () => answered,
    update(worldTime, reduced, strokes) {
      const t = reduced ? 0 : worldTime;
      const key = strokeSetKey(strokes);
      if (key !== levelsKey) {
        levelsKey = key;
        measure(strokes);
      }
      let redrawn = 0;
      let grown = 0;
      let bloomed = 0;
      let handed = 0;
      for (const coral of corals) {
        const warmth = coral.warmth;
        const state = coralState(coral.level, coral.rank);
        const q = { g: quantise(state.growth, 18), b: quantise(state.bloom, 8), w: quantise(warmth, 3), s: quantise(state.size - 1, 12) };
        if (q.g > coral.baseGrowth) grown += 1;
        if (q.b > coral.baseBloom) bloomed += 1;
        const key = `${q.g},${q.b},${q.w},${q.s}`;
        if (key !== coral.drawnKey && redrawn < maxRedraws) {
          redrawn += 1;
          coral.drawnKey = key;
          redrawShapes(geometry, coral.drawn, growingCoral(coral.kind, coral.size * (1 + q.s / 12), coral.hue, coral.phase, q.g / 18, q.b / 8, q.w / 3));
        }
        coral.node.skew.x = reduced ? 0 : sway[coral.kind] * Math.sin(0.5 * t + coral.phase);
        const e = clamp(coral.level - 0.3);
        if (coral.level <= 0.3 || coral.x < 0 || coral.x > W) continue;
        const n = Math.min(3, Math.floor(2.6 * e) + (e > 0.1 ? 1 : 0));
        for (let k = 0; k < n && handed < pearls; k += 1) {
          const sprite = bubbles[handed]!;
          handed += 1;
          const cycle = reduced ? 0.3 + 0.25 * k : (0.12 * t + coral.phase / (2 * Math.PI) + k / 3) % 1;
          sprite.visible = true;
          sprite.position.set(coral.x + 0.3 * coral.size * Math.sin(6 * cycle + k), coral.y - coral.size * (1 + 5 * cycle));
          sprite.width = sprite.height = 0.5 * u * (1 + 0.4 * k);
          sprite.alpha = 0.8 * Math.sin(cycle * Math.PI);
          sprite.tint = mixColour(0xffffff, mixColour(coral.hue.tip, 0xffd37a, warmth), warmth);
        }
      }
      for (let i = handed; i < pearls; i += 1) bubbles[i]!.visible = false;
      answered = Math.min(12, Math.floor((grown + 2 * bloomed) / 18));
    },
    destroy() {
      pearl.texture.destroy(true);
    },
  };
};
