import { Container } from 'pixi.js';
import { seededRandom } from '../../model/seededRandom';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';
import { GlowPool } from './GlowPool';
import { kindColour } from './kindColour';
import { ReflectionTraces } from './reflectionTrace';

const colours = [0xcff7e6, 0xe6d8ff, 0xcff7e6, 0xfff0c8, 0xe6d8ff, 0xcff7e6, 0xdff8ff, 0xe6d8ff];
/** How far back along its loop each of the four trail steps lies, radians. */
const trailStep = 0.05;

interface Wisp {
  readonly cx: number;
  readonly cy: number;
  readonly rx: number;
  readonly ry: number;
  readonly phase: number;
  readonly rate: number;
  readonly size: number;
  readonly colour: number;
}

export const wisps: BehaviourFactory = (given, m, geometry) => {
  const o = optionsOf('wisps', given);
  const { width: W, height: H, unit: u } = m;
  const horizon = o.horizon * H;
  const next = seededRandom(o.seed);
  const own: Wisp[] = Array.from({ length: Math.floor(o.count) }, (_, i) => ({
    cx: W * (0.08 + 0.84 * next()),
    cy: H * (0.2 + 0.4 * next()),
    rx: 40 + 110 * next(),
    ry: 14 + 40 * next(),
    phase: next() * 2 * Math.PI,
    rate: 0.05 + 0.08 * next(),
    size: 0.8 + 0.7 * next(),
    colour: colours[i % colours.length]!,
  }));
  const node = new Container();
  const glows = new GlowPool(node, geometry);
  const traces = new ReflectionTraces();
  return {
    node,
    update(worldTime, reduced, strokes) {
      const t = reduced ? 0 : worldTime;
      glows.begin();
      const show = (w: Wisp, fade: number) => {
        const d = w.size * 0.4 * u;
        const flicker = 0.8 + 0.2 * Math.sin(0.9 * t + 3 * w.phase);
        const at = (s: number) => ({
          x: w.cx + w.rx * Math.cos(s) + 0.2 * w.rx * Math.sin(0.7 * s),
          y: w.cy + w.ry * Math.sin(1.3 * s),
        });
        const s = w.phase + w.rate * t;
        if (!reduced) {
          for (let k = 4; k >= 1; k -= 1) {
            const p = at(s - k * trailStep);
            glows.place(p.x, p.y, 2.4 * d, 2.4 * d, 0.2 * (1 - k / 5) * fade * flicker, w.colour);
          }
        }
        const p = at(s);
        glows.place(p.x, p.y, 16 * d, 16 * d, 0.07 * fade * flicker, w.colour);
        glows.place(p.x, p.y, 6.8 * d, 6.8 * d, 0.2 * fade * flicker, w.colour);
        glows.place(p.x, p.y, 2 * d, 2 * d, 0.9 * fade * flicker, 0xffffff);
        if (p.y < horizon) glows.place(p.x, horizon + (horizon - p.y) * 0.62, 3.2 * d, 1.6 * d, 0.2 * fade * flicker, w.colour);
      };
      for (const w of own) show(w, 1);
      for (const trace of traces.update(worldTime, reduced, strokes)) {
        const next2 = seededRandom(trace.stroke.seed + 11);
        const wide = trace.bounds.right - trace.bounds.left;
        for (let k = 0; k < 2; k += 1) {
          const rx = 36 + 60 * next2() + 0.12 * wide;
          const ry = 18 + 30 * next2();
          const rate = (0.07 + 0.07 * next2()) * (next2() < 0.5 ? -1 : 1);
          const size = 1 + 0.6 * next2();
          const phase = next2() * 2 * Math.PI;
          show({ cx: trace.centreX, cy: trace.centreY, rx, ry, phase, rate, size, colour: kindColour(trace.stroke) }, trace.arrival);
        }
      }
      glows.end();
    },
  };
};
