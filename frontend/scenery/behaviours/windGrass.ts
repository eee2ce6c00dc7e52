import { Container, Graphics } from 'pixi.js';
import { seededRandom } from '../../model/seededRandom';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';
import { BehaviourClock } from './BehaviourClock';
import { GrassWind } from './grassWind';
import { hillCurve } from './hillCurve';

const bladeColours = [0x9cc65a, 0xe6da7c, 0x6cb558, 0x88b95a];
/** (from depth, to depth, blades) of each row, nearest last. */
const rows = [
  [0, 0.34, 78],
  [0.34, 0.7, 62],
  [0.7, 1, 44],
] as const;

export const windGrass: BehaviourFactory = (given, m) => {
  const o = optionsOf('wind-grass', given);
  const { width: W, height: H, unit: u } = m;
  const M = hillCurve(o.middleBase, o.middleAmp, o.middleSeed, W, H);
  const F = hillCurve(o.frontBase, o.frontAmp, o.frontSeed, W, H);
  const next = seededRandom(o.seed);
  const blades = rows.flatMap(([from, to, n], row) =>
    Array.from({ length: n }, () => {
      const depth = from + (to - from) * next();
      const x = W * (-0.1 + 1.2 * next());
      const top = M(x) + 0.012 * H;
      const y = top + (1.005 * H - top) * depth ** 1.15;
      const length = 100 * u * (0.011 + 0.05 * depth) * (0.8 + 0.5 * next());
      const pick = next();
      const tone = pick < 0.16 ? 3 : pick < 0.5 ? 1 : 0;
      return { x, y, length, tone, row };
    }),
  );
  const node = new Container();
  const under = new Graphics();
  const grass = new Graphics();
  node.addChild(under, grass);
  const wind = new GrassWind(W);
  const clock = new BehaviourClock();
  const bands = [
    { line: (x: number) => M(x) + 0.05 * H, size: 0.15, tall: 0.012, alpha: 0.07 },
    { line: (x: number) => F(x) + 0.06 * H, size: 0.17, tall: 0.02, alpha: 0.09 },
    { line: (x: number) => F(x) + 0.19 * H, size: 0.2, tall: 0.03, alpha: 0.1 },
  ];
  return {
    node,
    update(worldTime, reduced, strokes) {
      clock.step(worldTime, reduced);
      wind.update(clock.dt, strokes);
      const breeze = wind.groups.breeze.length;
      under.clear();
      for (const spot of wind.wet) {
        under.ellipse(spot.x, Math.min(spot.y, M(spot.x) + 0.04 * H), 0.055 * W, 0.0225 * H).fill({ color: 0x7cc45e, alpha: 0.11 });
      }
      // Light bands ride the wave crests: where sin(n) peaks along each line.
      bands.forEach((band, j) => {
        const wave = (2 * Math.PI) / wind.kx;
        const first = Math.ceil((-0.2 * W * wind.kx + wind.phase - Math.PI / 2) / (2 * Math.PI));
        for (let c = first; ; c += 1) {
          const x = (c * 2 * Math.PI + Math.PI / 2 + wind.phase) / wind.kx;
          if (x > 1.2 * W) break;
          const y = band.line(x);
          const alpha = band.alpha * (0.55 + 0.45 * Math.sin(1.7 * j + 0.12 * wind.phase)) * (1 + 0.12 * breeze);
          for (const share of [1, 0.68, 0.38]) {
            under.ellipse(x, y, (band.size * wave * share) / 2, (band.tall * H * share) / 2).fill({ color: 0xfff5bd, alpha });
          }
        }
      });
      grass.clear();
      for (const b of blades) {
        const lean = wind.lean(b.x, b.y);
        const wet = wind.wetness(b.x, b.y);
        const len = b.length * (1 + 1.1 * wet);
        const tipX = b.x + 0.5 * lean * len;
        const tipY = b.y - len * (1 - 0.08 * Math.abs(lean));
        const index = wet > 0.22 ? 2 : b.tone;
        grass.moveTo(b.x, b.y).quadraticCurveTo(b.x + 0.15 * lean * len, b.y - 0.62 * len, tipX, tipY);
        grass.stroke({ color: bladeColours[index]!, width: 0.9 + 0.7 * b.row, alpha: 0.8, cap: 'round' });
      }
    },
  };
};
