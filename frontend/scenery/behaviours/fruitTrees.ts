import { Container, Graphics } from 'pixi.js';
import { mixColour } from '../../creations/drawing/mixColour';
import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';
import { Hysteresis } from './Hysteresis';
import { StrokeCache } from './StrokeCache';
import { isBloomPlant, newest } from './strokeKinds';
import { nearestDistance, strokeSamples } from './strokeSamples';
import { strokeSetKey } from './strokeSetKey';

/** Side (-1 left, 1 right), depth and scale of each tree; the eighth is the old tree. */
const orchard: readonly (readonly [number, number, number])[] = [
  [-1, 0.07, 1],
  [1, 0.085, 1],
  [1, 0.13, 0.95],
  [-1, 0.17, 1.05],
  [1, 0.21, 1],
  [-1, 0.31, 0.95],
  [1, 0.3, 1.05],
  [1, 0.5, 1.55],
  [-1, 0.47, 1],
  [1, 0.8, 1],
  [-1, 0.11, 0.9],
  [1, 0.17, 1],
  [-1, 0.23, 1],
  [1, 0.38, 0.9],
];
const oldIndex = 7;
/** Near and hazy-far colours of the crown's four tones, the trunk and its shade. */
const crownTones = [
  [0x5f8f5c, 0xb6cdb0],
  [0x7aab6c, 0xc5d9b8],
  [0x9dc57d, 0xd6e5c0],
  [0xc6de97, 0xe2eccc],
] as const;
const trunkTone = [0x8b6a4d, 0xc5b9a6] as const;
const shadeTone = [0x6f523b, 0xb3a894] as const;
const gustEveryS = 47;
/** The tree is redrawn when its bloom level moved more than this. */
const redrawStep = 0.015;

interface Bud {
  readonly x: number;
  readonly y: number;
  readonly rank: number;
  readonly gold: boolean;
}

interface Tree {
  readonly id: string;
  readonly old: boolean;
  readonly node: Container;
  readonly buds: Graphics;
  readonly budList: readonly Bud[];
  readonly r: number;
  readonly haze: number;
  readonly crownX: number;
  readonly crownY: number;
  readonly phase: number;
  readonly petals: readonly { g: Graphics; rate: number; offset: number; dx: number }[];
  readonly blooming: Hysteresis;
  level: number;
  drawnLevel: number;
}

/** A tree's bloom level from the newest strokes near its crown. */
export function treeLevel(base: number, strokes: readonly Stroke[], near: (s: Stroke) => number, reachPx: number): number {
  let sum = 0;
  for (const s of newest(strokes, 24)) {
    if (s.points.length === 0) continue;
    sum += clamp(1 - near(s) / reachPx) ** 1.4 * (isBloomPlant(s) ? 1.05 : 0.8);
  }
  return clamp(base + Math.min(0.3, 0.025 * strokes.length) + sum, 0, 2);
}

function drawStill(g: Graphics, r: number, old: boolean, haze: number, next: () => number): void {
  const tone = (pair: readonly [number, number]) => mixColour(pair[0], pair[1], haze);
  g.ellipse(0.2 * r, 0, 1.1 * r, 0.18 * r).fill({ color: 0x6e9a62, alpha: 0.26 });
  const trunk = tone(trunkTone);
  const wide = (old ? 0.22 : 0.14) * r;
  g.poly([-wide, 0, wide, 0, 0.6 * wide, -1.4 * r, -0.6 * wide, -1.4 * r]).fill({ color: trunk });
  g.poly([0.2 * wide, 0, wide, 0, 0.6 * wide, -1.4 * r, 0.2 * wide, -1.4 * r]).fill({ color: tone(shadeTone), alpha: 0.7 });
  g.moveTo(0, -0.9 * r)
    .lineTo(-0.55 * r, -1.45 * r)
    .moveTo(0, -1.05 * r)
    .lineTo(0.5 * r, -1.55 * r)
    .stroke({ color: trunk, width: Math.max(1, 0.6 * wide), cap: 'round' });
  const circles = old ? 11 : 7;
  for (let t = 0; t < 4; t += 1) {
    const colour = tone(crownTones[t]!);
    for (let i = 0; i < circles; i += 1) {
      if ((i + t) % 4 === 3 && t > 0) continue;
      const a = (i / circles) * 2 * Math.PI + t * 0.4;
      const d = (0.55 - 0.12 * t) * r * (0.6 + 0.4 * next());
      const size = r * (0.5 - 0.07 * t) * (0.8 + 0.3 * next());
      g.circle(Math.cos(a) * d - 0.08 * t * r, -1.7 * r + Math.sin(a) * d * 0.8 - 0.1 * t * r, size).fill({ color: colour });
    }
  }
}

function drawBuds(g: Graphics, tree: Tree, level: number): void {
  g.clear();
  const r = tree.r;
  const dot = Math.max(1, 0.07 * r * (tree.old ? 0.8 : 1));
  for (const bud of tree.budList) {
    if (bud.rank < level - 1) {
      if (r > 2.2)
        g.moveTo(bud.x, bud.y - dot)
          .lineTo(bud.x + 0.3 * dot, bud.y - 1.8 * dot)
          .stroke({ color: 0x6f5a3e, width: Math.max(0.6, 0.3 * dot) });
      g.circle(bud.x, bud.y, dot).fill({ color: bud.gold ? 0xe8b64a : 0xd9534f });
      g.circle(bud.x - 0.35 * dot, bud.y - 0.35 * dot, 0.35 * dot).fill({ color: 0xffe3d4 });
    } else if (bud.rank < level) {
      g.circle(bud.x, bud.y, 1.1 * dot).fill({ color: 0xfff1ef });
      g.circle(bud.x + 0.3 * dot, bud.y + 0.2 * dot, 0.6 * dot).fill({ color: 0xffc9d0, alpha: 0.8 });
      g.circle(bud.x, bud.y, 0.35 * dot).fill({ color: 0xf2cf6a });
    } else {
      g.circle(bud.x, bud.y, 0.45 * dot).fill({ color: mixColour(0xc6de97, 0xe2eccc, tree.haze) });
    }
  }
}

export const fruitTrees: BehaviourFactory = (given, m) => {
  const o = optionsOf('fruit-trees', given);
  const { width: W, height: H } = m;
  const next = seededRandom(o.seed);
  const places = orchard.map((row, index) => ({ row, index })).sort((a, b) => a.row[1] - b.row[1]);
  const node = new Container();
  const petalLayer = new Container();
  const samples = new StrokeCache((s: Stroke) => strokeSamples(s, 10));
  const trees: Tree[] = places.map(({ row: [side, depth, scale], index }, place) => {
    const old = index === oldIndex;
    const edge = side < 0 ? o.reachLeft * W : o.reachRight * W;
    const x = o.vanishX * W + (edge - o.vanishX * W) * depth + (next() - 0.5) * 0.05 * W;
    const y = o.horizon * H + (1 - o.horizon) * H * depth * (old ? 0.98 : 1) + (next() - 0.5) * 0.012 * H;
    const r = 0.17 * H * depth * scale * (old ? 0.9 : 1);
    const haze = 1 - clamp(1.6 * depth);
    // The tree's own shape draws from its own generator, so the avenue's draws stay in order.
    const shape = seededRandom((o.seed + 7919 * (place + 1)) >>> 0);
    const tree = new Container();
    tree.position.set(x, y);
    const still = new Graphics();
    drawStill(still, r, old, haze, shape);
    const buds = new Graphics();
    tree.addChild(still, buds);
    node.addChild(tree);
    const budList = Array.from({ length: old ? 46 : Math.max(8, Math.round(r / 5)) }, () => {
      const a = shape() * 2 * Math.PI;
      const d = Math.sqrt(shape()) * 0.85 * r;
      return { x: Math.cos(a) * d, y: -1.75 * r + Math.sin(a) * d * 0.8, rank: shape(), gold: shape() < 0.22 };
    });
    const petals = Array.from({ length: old ? 22 : Math.max(2, Math.round(r / 14)) }, () => {
      const g = new Graphics().ellipse(0, 0, Math.max(1, 0.04 * r), Math.max(0.6, 0.025 * r)).fill({ color: shape() < 0.5 ? 0xffc9d0 : 0xfff1ef });
      g.visible = false;
      petalLayer.addChild(g);
      return { g, rate: 0.018 + 0.014 * shape(), offset: shape(), dx: (shape() - 0.5) * 1.6 * r };
    });
    return {
      id: old ? 'old-tree' : `tree-${place}`,
      old,
      node: tree,
      buds,
      budList,
      r,
      haze,
      crownX: x,
      crownY: y - 1.7 * r,
      phase: shape() * 2 * Math.PI,
      petals,
      blooming: new Hysteresis(0.8, 0.74),
      level: old ? 0.4 : 0.1,
      drawnLevel: NaN,
    };
  });
  node.addChild(petalLayer);
  let levelsKey: string | undefined;
  return {
    node,
    targets: () => trees.map((t) => ({ id: t.id, node: t.node })),
    answers: () => trees.filter((t) => t.blooming.state).length,
    update(worldTime, reduced, strokes) {
      const t = reduced ? 0 : worldTime;
      const key = strokeSetKey(strokes);
      const measure = key !== levelsKey;
      if (measure) samples.prune(strokes);
      levelsKey = key;
      const inGust = (t % gustEveryS) - 30;
      const gust = !reduced && inGust >= 0 && inGust <= 8 ? Math.sin((Math.PI * inGust) / 8) : 0;
      for (const tree of trees) {
        if (measure) tree.level = treeLevel(tree.old ? 0.4 : 0.1, strokes, (s) => nearestDistance(samples.get(s), tree.crownX, tree.crownY), 3 * tree.r + 0.09 * W);
        tree.blooming.update(tree.level);
        if (!(Math.abs(tree.level - tree.drawnLevel) <= redrawStep)) {
          tree.drawnLevel = tree.level;
          drawBuds(tree.buds, tree, tree.level);
        }
        const amp = tree.old ? 0.004 : 0.007 + 0.004 * (1 - tree.haze);
        tree.node.rotation = reduced ? 0 : amp * Math.sin(0.42 * t + tree.phase) + 0.012 * gust * Math.sin(2.1 * t + tree.phase);
        tree.petals.forEach((petal, j) => {
          const show = clamp(clamp(1.5 + tree.level * (tree.old ? 9 : 3.2) - j) + 0.7 * gust * (j % 3 === 0 ? 1 : 0.4));
          petal.g.visible = show > 0.01;
          if (!petal.g.visible) return;
          const k = reduced ? petal.offset : (petal.rate * t + petal.offset) % 1;
          petal.g.position.set(tree.crownX + petal.dx + gust * 0.6 * tree.r * k + 0.1 * tree.r * Math.sin(6 * k + j), tree.crownY + k * 1.7 * tree.r);
          petal.g.rotation = reduced ? 0 : 5 * k + j;
          petal.g.alpha = show * Math.sin(Math.PI * Math.min(1, k * 1.05));
        });
      }
    },
  };
};
