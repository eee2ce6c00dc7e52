import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { optionsOf } from '../../model/behaviourOptions';
import { glowSprite } from '../glowSprite';
import type { BehaviourFactory } from '../SceneBehaviour';
import { BehaviourClock } from './BehaviourClock';
import { StrokeCache } from './StrokeCache';
import { newest } from './strokeKinds';
import { nearestDistance, strokeSamples } from './strokeSamples';
import { sunDirection } from './sunDirection';

export const villageLamp: BehaviourFactory = (given, m, geometry) => {
  const o = optionsOf('village-lamp', given);
  const u = m.unit;
  const radius = o.radius * u;
  const size = o.size * u;
  const centre = { x: o.centreX * m.width, y: o.centreY * m.height };
  const rim = { x: centre.x + Math.cos(o.angle) * 1.12 * radius, y: centre.y + Math.sin(o.angle) * 1.12 * radius };
  const node = new Container();
  node.position.set(centre.x + o.dx * u, centre.y + o.dy * u);
  node.addChild(glowSprite(geometry, '255,226,140', 5 * size, 5 * size, 0.9), new Graphics().circle(0, 0, size).fill({ color: 0xfff0a8 }));
  const samples = new StrokeCache((s) => strokeSamples(s, 6));
  const clock = new BehaviourClock();
  let near = 0;
  return {
    node,
    answers: () => (near >= 0.35 ? 1 : 0),
    update(worldTime, reduced, strokes) {
      clock.step(worldTime, reduced);
      samples.prune(strokes);
      near = 0;
      for (const s of newest(strokes, 24)) {
        if (s.points.length === 0) continue;
        near += clamp(1 - nearestDistance(samples.get(s), rim.x, rim.y) / (1.1 * radius));
      }
      const sun = sunDirection(o, clock.t, u);
      const night = 0.6 * clamp(0.2 - 1.4 * (Math.cos(o.angle) * sun.x + Math.sin(o.angle) * sun.y));
      const flicker = reduced ? 1 : 0.88 + 0.12 * Math.sin(2 * clock.t + o.index + o.phase);
      node.alpha = clamp(night + near) * flicker;
    },
  };
};
