import { Container, Graphics } from 'pixi.js';
import type { BehaviourFactory } from '../SceneBehaviour';
import { strokeNearness } from '../strokeSummaries';
import { BehaviourClock } from './BehaviourClock';
import { GlowPool } from './GlowPool';

/** (x, y, size) of each mist spot; x, y fractions of the world. */
const spots = [
  [0.283, 0.644, 0.5],
  [0.428, 0.625, 0.37],
  [0.232, 0.75, 1],
  [0.176, 0.853, 1.18],
  [0.818, 0.813, 1.04],
  [0.88, 0.646, 0.49],
] as const;

/** An arch standing on (x, y): legs half as tall as it is wide, a round top. */
function arch(g: Graphics, x: number, y: number, half: number): Graphics {
  return g
    .moveTo(x - half, y)
    .lineTo(x - half, y - half)
    .arc(x, y - half, half, Math.PI, 0)
    .lineTo(x + half, y);
}

export const chapelMist: BehaviourFactory = (_given, m, geometry) => {
  const u = m.unit;
  const chapel = { x: 0.75 * m.width - (26 * u) / 7.2, y: 0.625 * m.height - (145 * u) / 7.2 };
  const node = new Container();
  const arches = new Graphics();
  node.addChild(arches);
  const lights = new GlowPool(node, geometry);
  const cores = new Graphics();
  node.addChild(cores);
  const clock = new BehaviourClock();
  let answering = 0;
  return {
    node,
    answers: () => answering,
    update(worldTime, reduced, strokes) {
      clock.step(worldTime, reduced);
      arches.clear();
      cores.clear();
      lights.begin();
      answering = 0;
      spots.forEach(([fx, fy, size], index) => {
        const x = fx * m.width;
        const y = fy * m.height;
        const near = strokes.length === 0 ? 0 : strokeNearness(strokes, x, y, 32 * u);
        if (near > 0.35) answering += 1;
        if (near <= 0.01) return;
        const g = u * (4 + 3 * size);
        arch(arches, x, y, g * 1.2).stroke({ color: 0xc0ddd8, width: 1.1 * u, alpha: 0.05 * near });
        arch(arches, x, y, g).stroke({ color: 0xc0ddd8, width: 0.3 * u, alpha: 0.13 * near });
        arch(arches, x, y, 0.87 * g).stroke({ color: 0xc0ddd8, width: 0.3 * u, alpha: 0.2 * near });
        const h = reduced ? 0.5 : 0.5 + 0.12 * Math.sin(0.18 * clock.t + index);
        const top = { x, y: y - 2 * g };
        const lx = top.x + (chapel.x - top.x) * h;
        const ly = top.y + (chapel.y - top.y) * h - 8 * u * Math.sin(h * Math.PI);
        lights.place(lx, ly, 1.8 * u, 1.8 * u, 0.12 * near, 0xd3e5d4);
        cores.circle(lx, ly, 0.15 * u).fill({ color: 0xecf5df, alpha: 0.75 * near });
      });
      lights.end();
    },
  };
};
