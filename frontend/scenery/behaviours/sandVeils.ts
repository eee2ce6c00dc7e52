import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';
import { DesertWind } from './desertWind';
import { duneLine } from './duneLine';

const lensPoints = 9;

export const sandVeils: BehaviourFactory = (given, m) => {
  const o = optionsOf('sand-veils', given);
  const { width: W, height: H } = m;
  const s = Math.min(H, 0.75 * W);
  const dune = duneLine(o, W, H);
  const flow = seededRandom(o.flow);
  const count = Math.floor(o.count);
  const veils = Array.from({ length: count + Math.floor(o.extra) }, (_, i) => ({
    extra: i >= count,
    start: 2.2 * W * flow(),
    speed: o.speed * (0.7 + 0.6 * flow()),
    length: W * (0.15 + 0.17 * flow()),
    lift: s * o.lift * (0.7 + 0.6 * flow()),
    thickness: s * (0.008 + 0.007 * flow()),
    alpha: o.alpha * (0.8 + 0.4 * flow()),
  }));
  const node = new Container();
  const drawn = new Graphics();
  node.addChild(drawn);
  const wind = new DesertWind();
  return {
    node,
    update(worldTime, reduced, strokes) {
      wind.update(worldTime, reduced, strokes);
      const w = wind.wind;
      const colour = wind.warm > 0.3 ? 0xffeacb : 0xfffaf0;
      drawn.clear();
      for (const v of veils) {
        const show = v.extra ? clamp((w - 1) / 1.4) : 1;
        const alpha = Math.min(0.8, v.alpha * show * (1 + 0.18 * (w - 1)));
        if (alpha <= 0) continue;
        const travelled = (((v.start + wind.drift * v.speed) % (2.2 * W)) + 2.2 * W) % (2.2 * W);
        const head = 1.6 * W - travelled;
        const upper: number[] = [];
        const lower: number[] = [];
        for (let i = 0; i < lensPoints; i += 1) {
          const n = i / (lensPoints - 1);
          const x = head + n * v.length;
          const mid = dune(x) - v.lift * (0.8 + 0.3 * (w - 1)) * (0.2 + 0.8 * Math.sin(Math.PI * n ** 0.7));
          const half = (v.thickness * (1 + 0.45 * (w - 1)) * Math.sin(Math.PI * n)) / 2;
          upper.push(x, mid - half);
          lower.unshift(x, mid + half);
        }
        drawn.poly([...upper, ...lower]).fill({ color: colour, alpha });
      }
    },
  };
};
