import { Container, Graphics, Sprite, Texture } from 'pixi.js';
import { clamp } from '../model/clamp';
import { seededRandom } from '../model/seededRandom';
import { drawShapes } from './drawShapes';
import { shapeCost } from './sceneDrawBudget';
import { drawnOnce } from './SceneTextures';
import { glowSprite } from './glowSprite';
import type { LiveRecord } from './LiveRecord';
import { makeBehaviour } from './makeBehaviour';
import type { SceneBand, SceneItem, SceneRidge, SceneShape } from '../model/Scene';
import type { SceneBehaviour, SceneMetrics } from './SceneBehaviour';
import type { SceneGeometry } from './SceneGeometry';
import type { SceneTarget } from './SceneTarget';

/** What building one layer's items adds to the scene view. */
export interface SceneBuild {
  readonly metrics: SceneMetrics;
  /** Where the scene's shapes and pictures are noted for the hit tests. */
  readonly geometry: SceneGeometry;
  readonly originalCurves: boolean;
  /** The scene's generator, shared by all items in order. */
  readonly random: () => number;
  /** Ridge heights in world px by `ref`, for later scatters. */
  readonly ridges: Map<string, (x: number) => number>;
  readonly backdrop: Container;
  readonly foreground: Container;
  readonly objects: SceneTarget[];
  readonly live: LiveRecord[];
  readonly behaviours: SceneBehaviour[];
  /** Nodes whose picture stays as built, to be shown from textures. */
  readonly drawnOnce: Container[];
  /** Shape points the scene may still draw (`sceneDrawBudget` at the start). */
  readonly drawBudget: { left: number };
}

/** Draws `shapes` into `container` while the scene's drawing budget lasts. */
function drawWithin(build: SceneBuild, container: Container, shapes: readonly SceneShape[], tone: number): void {
  const cost = shapeCost(shapes);
  if (cost > build.drawBudget.left) return;
  build.drawBudget.left -= cost;
  drawShapes(build.geometry, container, shapes, tone, build.originalCurves);
}

/** Band canvases are this tall, px; the gradient is stretched over the band. */
const bandCanvasPx = 256;
/** Ridges are sampled this often across the world, world px. */
const ridgeStepPx = 10;
/** The scatter generator is the scatter seed mixed with the golden-ratio word. */
const scatterSeedMix = 2654435769;

function hexAlpha(colour: string, alpha: number): string {
  const value = parseInt(colour.slice(1), 16);
  return `rgba(${(value >> 16) & 0xff},${(value >> 8) & 0xff},${value & 0xff},${alpha})`;
}

function buildBand(band: SceneBand, { width: W, height: H }: SceneMetrics, geometry: SceneGeometry): Container {
  const canvas = document.createElement('canvas');
  canvas.width = 2;
  canvas.height = bandCanvasPx;
  const context = canvas.getContext('2d');
  if (context) {
    const gradient = context.createLinearGradient(0, 0, 0, bandCanvasPx);
    for (const [position, colour, alpha] of band.stops) {
      gradient.addColorStop(position, alpha === undefined ? colour : hexAlpha(colour, alpha));
    }
    context.fillStyle = gradient;
    context.fillRect(0, 0, 2, bandCanvasPx);
  }
  const sprite = new Sprite(Texture.from(canvas));
  sprite.position.set(-0.6 * W, band.y0 * H);
  sprite.width = W * 2.2;
  sprite.height = Math.max(1, (band.y1 - band.y0) * H);
  sprite.alpha = band.a ?? 1;
  geometry.recordPicture(sprite, canvas);
  const node = new Container();
  node.addChild(sprite);
  return node;
}

/** The height of a ridge in world px at world x. */
export function ridgeHeight(ridge: SceneRidge, { width: W, height: H }: SceneMetrics): (x: number) => number {
  const random = seededRandom(Math.trunc(ridge.seed));
  const harmonics = [0, 1, 2, 3].map((i) => {
    const k = 1.7 + 2.1 * i + random();
    const p = random() * Math.PI * 2;
    return { k, p, a: ridge.amp / (1 + 0.9 * i) };
  });
  const dip = ridge.dip ?? 0;
  const tilt = ridge.tilt ?? 0;
  return (x) => {
    const n = (x - W / 2) / (W / 2);
    const waves = harmonics.reduce((sum, h) => sum + h.a * Math.sin(h.k * n + h.p), 0);
    return H * (ridge.base - waves - ridge.rise * Math.abs(n) ** 2.2 + dip * Math.exp(-6 * n * n) + tilt * n);
  };
}

function buildRidge(ridge: SceneRidge, build: SceneBuild): Container {
  const { width: W, height: H } = build.metrics;
  const height = ridgeHeight(ridge, build.metrics);
  const line: number[] = [];
  for (let x = -0.6 * W; x <= 1.6 * W; x += ridgeStepPx) line.push(x, height(x));
  const fill = [-0.6 * W, 2 * H, ...line, 1.6 * W, 2 * H];
  const g = new Graphics();
  g.poly(fill).fill({ color: parseInt(ridge.c.slice(1), 16), alpha: ridge.a ?? 1 });
  build.geometry.recordShape(g, { kind: 'fill', points: fill });
  if (ridge.crest) {
    g.poly(line, false).stroke({ color: parseInt(ridge.crest.slice(1), 16), alpha: 0.55, width: 1.4 });
    build.geometry.recordShape(g, { kind: 'line', points: line, width: 1.4, closed: false });
  }
  if (ridge.ref !== undefined) build.ridges.set(ridge.ref, height);
  const node = new Container();
  node.addChild(g);
  return node;
}

function addLit(build: SceneBuild, node: Container, lit: readonly SceneShape[] | undefined, base: number, tone: number) {
  if (!lit?.length) return undefined;
  const layer = new Container();
  drawWithin(build, layer, lit, tone);
  layer.alpha = base;
  node.addChild(layer);
  return layer;
}

function track(build: SceneBuild, item: Extract<SceneItem, { t: 'group' | 'light' | 'scatter' }>, node: Container, lit: Container | undefined, random: () => number): void {
  const pulse = item.t === 'light' ? (item.pulse ?? 0) : 0;
  if (!item.life && !item.wake && !pulse) return;
  const phase = random() * Math.PI * 2;
  const startX = random() * 2.2 * build.metrics.width;
  build.live.push({
    node,
    lit,
    x: node.x,
    y: node.y,
    rotation: node.rotation,
    phase,
    life: item.life,
    wake: item.wake,
    pulse,
    base: item.t === 'light' ? item.a : 1,
    startX,
    on: false,
  });
}

/** Builds one scene item into `layer`, in the fixed draw order. */
export function buildSceneItem(item: SceneItem, layer: Container, build: SceneBuild): void {
  const { width: W, height: H, unit: u } = build.metrics;
  let node: Container | undefined;
  switch (item.t) {
    case 'behaviour': {
      const behaviour = makeBehaviour(item.name, item.options ?? {}, build.metrics, build.geometry);
      node = behaviour.node;
      layer.addChild(node);
      if (behaviour.back) build.backdrop.addChild(behaviour.back);
      if (behaviour.front) build.foreground.addChild(behaviour.front);
      build.behaviours.push(behaviour);
      break;
    }
    case 'band':
      node = layer.addChild(buildBand(item, build.metrics, build.geometry));
      break;
    case 'ridge':
      node = layer.addChild(buildRidge(item, build));
      break;
    case 'group': {
      node = layer.addChild(new Container());
      node.position.set(item.x * W, item.y * H);
      node.scale.set((item.s ?? 1) * u);
      node.rotation = item.r ?? 0;
      drawWithin(build, node, item.items, 0);
      const lit = addLit(build, node, item.lit, item.wake?.base ?? 1, 0);
      track(build, item, node, lit, build.random);
      if (drawnOnce(item)) build.drawnOnce.push(node);
      break;
    }
    case 'light': {
      node = layer.addChild(glowSprite(build.geometry, item.rgb, item.rx * 2 * u, item.ry * 2 * u, item.a));
      node.position.set(item.x * W, item.y * H);
      track(build, item, node, undefined, build.random);
      break;
    }
    case 'scatter': {
      const random = seededRandom((Math.trunc(item.seed) ^ scatterSeedMix) >>> 0);
      node = layer.addChild(new Container());
      const [x0, x1] = item.x;
      const [y0, y1] = item.y;
      const [s0, s1] = item.s;
      const ridge = item.ridge === undefined ? undefined : build.ridges.get(item.ridge);
      for (let i = 0; i < item.n; i += 1) {
        const fx = x0 + (x1 - x0) * random();
        const fy = y0 + (y1 - y0) * random();
        const px = fx * W;
        const py = ridge ? ridge(px) + (item.dy ?? 0) * H : fy * H;
        const f = item.depth && y1 !== y0 ? clamp((fy - y0) / (y1 - y0)) : random();
        const p = s0 + (s1 - s0) * (item.depth ? f * 0.85 + random() * 0.15 : random());
        const tone = item.tone ? (random() - 0.5) * 2 * item.tone : 0;
        const copy = node.addChild(new Container());
        copy.position.set(px, py);
        copy.scale.set(p * u);
        if (item.flip && random() < 0.5) copy.scale.x = -copy.scale.x;
        drawWithin(build, copy, item.items, tone);
        const lit = addLit(build, copy, item.lit, item.wake?.base ?? 1, tone);
        track(build, item, copy, lit, random);
        if (drawnOnce(item)) build.drawnOnce.push(copy);
      }
      break;
    }
  }
  if (item.id !== undefined) build.objects.push({ id: item.id, node });
}
