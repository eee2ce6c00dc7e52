import { Container, Graphics } from 'pixi.js';
import { seededRandom } from '../../model/seededRandom';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';

const sampleEveryPx = 7;

export const cloudLayer: BehaviourFactory = (given, m) => {
  const o = optionsOf('cloud-layer', given);
  const { width: W, height: H } = m;
  const P = o.period * W;
  const next = seededRandom(o.seed);
  const k = [3 + Math.floor(2 * next()), 6 + Math.floor(3 * next()), 11 + Math.floor(3 * next())];
  const p = k.map(() => Math.PI * next());
  const a = [1, 0.5, 0.22];
  const [f1, f2, f3] = [next(), next(), next()];
  const start = next() * P;
  const total = a.reduce((x, y) => x + y, 0);
  const top = (x: number) => {
    const n = x / P + 0.09 * Math.sin(2 * Math.PI * ((2 * x) / P + f1)) + 0.045 * Math.sin(2 * Math.PI * ((3 * x) / P + f2));
    const r = 0.62 + 0.38 * Math.sin(2 * Math.PI * ((2 * x) / P + f3));
    let sum = 0;
    for (let j = 0; j < 3; j += 1) sum += a[j]! * Math.abs(Math.sin(k[j]! * Math.PI * n + p[j]!)) ** 0.7;
    return o.top * H - o.amp * H * r * (sum / total);
  };
  const outline: number[] = [];
  for (let x = -0.6 * W; x <= 1.6 * W + P; x += sampleEveryPx) outline.push(x, top(x));
  const bottom = 2 * H;
  const filled = (dx: number, dy: number) => {
    const pts = outline.map((v, i) => v + (i % 2 === 0 ? dx : dy));
    return [pts[0]!, bottom, ...pts, pts.at(-2)!, bottom];
  };
  const node = new Container();
  // Drawn once, periodic over P: sliding it by up to one period looks endless.
  const sea = new Graphics()
    .poly(filled(0, 0))
    .fill({ color: o.lit })
    .poly(filled(0.5 * o.amp * H, 0.4 * o.amp * H))
    .fill({ color: o.shade, alpha: 0.45 })
    .poly(filled(0.9 * o.amp * H, 1.1 * o.amp * H))
    .fill({ color: o.shade, alpha: 0.4 });
  const rim = new Graphics();
  rim.moveTo(outline[0]!, outline[1]!);
  for (let i = 2; i < outline.length; i += 2) rim.lineTo(outline[i]!, outline[i + 1]!);
  rim.stroke({ color: 0xffffff, width: 2, alpha: 0.75, join: 'round' });
  const layer = new Container();
  layer.addChild(sea, rim);
  node.addChild(layer);
  return {
    node,
    update(worldTime, reduced) {
      const t = reduced ? 0 : worldTime;
      layer.x = ((((start + o.speed * t) % P) + P) % P) - P;
    },
  };
};
