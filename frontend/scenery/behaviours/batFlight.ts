import { Container, Graphics } from 'pixi.js';
import { seededRandom } from '../../model/seededRandom';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';
import { BehaviourClock } from './BehaviourClock';

/** One scalloped wing reaching to +x, in units of the bat's size. */
function wing(g: Graphics, colour: number, side: number): void {
  g.moveTo(0, -0.1)
    .quadraticCurveTo(side * 0.5, -0.55, side * 1.2, -0.35)
    .quadraticCurveTo(side * 1.0, 0.0, side * 0.85, 0.05)
    .quadraticCurveTo(side * 0.7, -0.08, side * 0.55, 0.12)
    .quadraticCurveTo(side * 0.4, 0.0, side * 0.25, 0.18)
    .lineTo(0, 0.15)
    .fill({ color: colour });
}

export const batFlight: BehaviourFactory = (given, m) => {
  const o = optionsOf('bat-flight', given);
  const next = seededRandom(o.seed);
  const r0 = next() * 2 * Math.PI;
  const flapRate = 5.5 + 2 * next();
  const size = o.size * m.unit;
  const node = new Container();
  const bat = new Container();
  bat.scale.set(size);
  const left = new Graphics();
  const right = new Graphics();
  wing(left, o.colour, -1);
  wing(right, o.colour, 1);
  const body = new Graphics()
    .ellipse(0, 0.05, 0.16, 0.28)
    .fill({ color: o.colour })
    .poly([-0.12, -0.15, -0.1, -0.38, -0.02, -0.2, 0.02, -0.2, 0.1, -0.38, 0.12, -0.15])
    .fill({ color: o.colour });
  bat.addChild(left, right, body);
  node.addChild(bat);
  const clock = new BehaviourClock();
  const home = { x: o.x * m.width, y: o.y * m.height };
  return {
    node,
    update(worldTime, reduced) {
      clock.step(worldTime, reduced);
      const r = o.rate * clock.t + r0;
      bat.position.set(home.x + (Math.sin(r) - Math.sin(r0)) * o.rx * m.unit, home.y + (Math.sin(0.83 * r) - Math.sin(0.83 * r0)) * o.ry * m.unit);
      bat.rotation = 0.09 * Math.sin(0.7 * r);
      const flap = reduced ? 0.25 : 0.65 * Math.sin(flapRate * clock.t + r0);
      left.rotation = -flap;
      right.rotation = flap;
    },
  };
};
