import { Container, Graphics } from 'pixi.js';
import { smoothstep } from '../../creations/drawing/easing';
import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';
import { BehaviourClock } from './BehaviourClock';
import { GrassWind } from './grassWind';
import { hillCurve } from './hillCurve';
import { flowerCount, pointAlong } from './strokeTrace';

const petals = [0xe2503f, 0xf8d23c, 0x6f94e6, 0xfffaf0];
const centres = [0x8a2e2a, 0xfff2a2, 0xc0d2f6, 0xf0b92e];
const growS = 2.4;
const flowerStepPx = 12;

interface Flower {
  readonly x: number;
  readonly y: number;
  readonly kind: number;
  readonly size: number;
  readonly stem: number;
  /** World s it starts growing; -Infinity for grown at once. */
  readonly born: number;
}

function drawFlower(g: Graphics, f: Flower, lean: number, grown: number): void {
  const stem = f.stem * grown;
  const tipX = f.x + lean * stem * 0.5;
  const tipY = f.y - stem;
  g.moveTo(f.x, f.y)
    .quadraticCurveTo(f.x + lean * stem * 0.1, f.y - stem * 0.6, tipX, tipY)
    .stroke({ color: 0x7fae56, width: 1.1, alpha: 0.9, cap: 'round' });
  const size = f.size * grown;
  if (f.kind === 1 || f.kind === 3) {
    for (let k = 0; k < 5; k += 1) {
      const a = (k / 5) * 2 * Math.PI;
      g.circle(tipX + Math.cos(a) * size, tipY + Math.sin(a) * size, size * 0.7).fill({ color: petals[f.kind]! });
    }
  } else {
    g.ellipse(tipX, tipY - 0.3 * size, size * 1.1, size * 1.3).fill({ color: petals[f.kind]! });
  }
  g.circle(tipX, tipY, size * 0.5).fill({ color: centres[f.kind]! });
}

export const wildflowers: BehaviourFactory = (given, m) => {
  const o = optionsOf('wildflowers', given);
  const { width: W, height: H, unit: u } = m;
  const G = hillCurve(o.groundBase, o.groundAmp, o.groundSeed, W, H);
  const sized = (c: number, v: number) => ({
    size: 100 * u * (0.0028 + 0.0055 * c) * (0.85 + 0.3 * v),
    stem: 100 * u * (0.012 + 0.03 * c) * (0.8 + 0.6 * v),
  });
  const next = seededRandom(o.seed);
  const meadow: Flower[] = Array.from({ length: Math.floor(o.count) }, () => {
    let x = W * (-0.08 + 1.16 * next());
    if (Math.abs(x - W / 2) < 0.18 * W && next() < 0.6) x += x < W / 2 ? -0.22 * W : 0.22 * W;
    const top = G(x) + 0.02 * H;
    const c = next() ** 0.85;
    const y = top + (0.99 * H - top) * c;
    const kind = Math.floor(next() * 4);
    return { x, y, kind, ...sized(c, next()), born: -Infinity };
  });
  const node = new Container();
  // Both keep their nodes across redraws, so erasures stay on them.
  const grown = new Graphics();
  const painted = new Graphics();
  node.addChild(grown, painted);
  const wind = new GrassWind(W);
  const clock = new BehaviourClock();
  let key: string | undefined;
  let fromStrokes: Flower[] = [];
  let answered = 0;
  return {
    node,
    answers: () => answered,
    update(worldTime, reduced, strokes) {
      clock.step(worldTime, reduced);
      wind.update(clock.dt, strokes);
      const group = wind.groups.flowers;
      const nextKey = group.map((s) => `${s.id}:${s.points.length}`).join(',');
      if (nextKey !== key) {
        const before = new Map(fromStrokes.map((f) => [`${f.x},${f.y}`, f.born]));
        key = nextKey;
        fromStrokes = group.flatMap((s) => {
          const trace = wind.traces.get(s);
          return Array.from({ length: flowerCount(trace.length) }, (_, k) => {
            const r = seededRandom(s.seed * 31 + 977 * k + 5);
            const at = pointAlong(trace, flowerStepPx * k);
            const reach = 3 * u * (0.3 + r());
            const a = r() * 2 * Math.PI;
            const x = at.x + Math.cos(a) * reach * 1.4;
            const dy = Math.sin(a) * reach;
            const line = G(x) + 1.5 * u;
            const y = at.y > line ? Math.min(0.985 * H, at.y + Math.abs(dy) * 0.6 * r()) : line + 0.6 * (H - line) * r();
            const c = clamp((y - G(x)) / (H - G(x)));
            const { size, stem } = sized(c, r());
            const born = before.get(`${x},${y}`) ?? worldTime + 0.06 * k;
            return { x, y, kind: Math.floor(r() * 4), size: 1.4 * size, stem: 1.5 * stem, born };
          });
        });
        answered = group.filter((s) => wind.traces.get(s).length >= 72).length;
      }
      for (const [g, list] of [
        [grown, meadow],
        [painted, fromStrokes],
      ] as const) {
        g.clear();
        for (const f of list) {
          const share = reduced ? 1 : smoothstep(clamp((worldTime - f.born) / growS));
          if (share <= 0) continue;
          drawFlower(g, f, reduced ? 0.8 * 0.16 : 0.8 * wind.lean(f.x, f.y), share);
        }
      }
    },
  };
};
