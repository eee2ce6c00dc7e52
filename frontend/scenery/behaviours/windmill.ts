import { Container, Graphics } from 'pixi.js';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';
import { BehaviourClock } from './BehaviourClock';
import { strokeGroups } from './strokeGroups';

/** The still windmill, 1 unit of scale = 1 px, its base at the origin and the cap's hub at (0, -0.82). */
function drawMill(g: Graphics): void {
  g.ellipse(0.05, 0, 0.36, 0.05).fill({ color: 0x7ea45c, alpha: 0.3 });
  g.poly([-0.2, 0, 0.2, 0, 0.13, -0.74, -0.13, -0.74]).fill({ color: 0xf4e8cb });
  g.poly([0.05, 0, 0.2, 0, 0.13, -0.74, 0.03, -0.74]).fill({ color: 0xd9c59a, alpha: 0.6 });
  g.roundRect(-0.055, -0.17, 0.11, 0.17, 0.04).fill({ color: 0x9b6a4a });
  g.roundRect(-0.035, -0.48, 0.07, 0.09, 0.02).fill({ color: 0x9b6a4a });
  g.poly([-0.17, -0.72, 0.17, -0.72, 0.1, -0.86, 0, -0.9, -0.1, -0.86]).fill({ color: 0xd9573f });
  g.poly([0.02, -0.72, 0.17, -0.72, 0.1, -0.86, 0.02, -0.89]).fill({ color: 0xb4402e, alpha: 0.5 });
}

/** Four lattice sails about the origin. */
function drawRotor(g: Graphics): void {
  for (let k = 0; k < 4; k += 1) {
    const a = (k * Math.PI) / 2;
    const c = Math.cos(a);
    const s = Math.sin(a);
    const at = (along: number, across: number) => [along * c - across * s, along * s + across * c] as const;
    const quad = [at(0.08, 0.015), at(0.5, 0.015), at(0.5, 0.1), at(0.08, 0.1)].flat();
    g.poly(quad).fill({ color: 0xfff8e6, alpha: 0.96 });
    for (let j = 1; j <= 4; j += 1) {
      const along = 0.08 + (0.42 * j) / 5;
      g.moveTo(...at(along, 0.015)).lineTo(...at(along, 0.1));
    }
    g.moveTo(...at(0.08, 0.06)).lineTo(...at(0.5, 0.06));
    g.stroke({ color: 0xcdb88f, width: 0.008 });
    g.moveTo(0, 0)
      .lineTo(...at(0.52, 0))
      .stroke({ color: 0x8a6b4e, width: 0.018 });
  }
  g.circle(0, 0, 0.03).fill({ color: 0x8a6b4e });
}

/** Drawing units per scale step. */
const millUnits = 18;

export const windmill: BehaviourFactory = (given, m) => {
  const o = optionsOf('windmill', given);
  // `size` is a percentage of the scene unit; at 100 the mill stands about 16 units tall.
  const s = (o.size / 100) * m.unit;
  const node = new Container();
  const mill = new Container();
  mill.position.set(o.x * m.width, o.y * m.height);
  mill.scale.set(millUnits * s);
  const body = new Graphics();
  drawMill(body);
  const rotor = new Graphics();
  drawRotor(rotor);
  rotor.position.set(0, -0.82);
  mill.addChild(body, rotor);
  node.addChild(mill);
  const clock = new BehaviourClock();
  let speed = 0.3;
  let angle = 0;
  return {
    node,
    update(worldTime, reduced, strokes) {
      clock.step(worldTime, reduced);
      const breeze = strokeGroups(strokes).breeze.length;
      speed = clock.ease(speed, (0.3 + 0.62 * breeze) * (1 + 0.2 * Math.sin(0.4 * clock.t)), 1.2);
      angle += speed * clock.dt;
      rotor.rotation = reduced ? 0.4 : angle;
    },
  };
};
