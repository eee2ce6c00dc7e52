import { Container } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { optionsOf } from '../../model/behaviourOptions';
import { glowSprite } from '../glowSprite';
import type { BehaviourFactory } from '../SceneBehaviour';
import { wakeKindNames } from '../../model/sceneBehaviourNames';
import { wakeKinds } from '../wakeKinds';
import { BehaviourClock } from './BehaviourClock';
import { newest } from './strokeKinds';
import { middlePoint } from './strokeSamples';

export const strokeLights: BehaviourFactory = (given, m, geometry) => {
  const o = optionsOf('stroke-lights', given);
  const { width: W, height: H, unit: u } = m;
  const kind = wakeKindNames[clamp(Math.round(o.kind), 0, 4)]!;
  const light = `${Math.round(o.r)},${Math.round(o.g)},${Math.round(o.b)}`;
  const node = new Container();
  const glows = Array.from({ length: Math.max(1, Math.floor(o.count)) }, () => {
    const glow = glowSprite(geometry, light, o.width * u, o.height * u, 0);
    glow.visible = false;
    node.addChild(glow);
    return glow;
  });
  const clock = new BehaviourClock(0.25);
  return {
    node,
    update(worldTime, reduced, strokes) {
      clock.step(worldTime, reduced);
      const chosen = newest(strokes, 16)
        .filter((s) => s.points.length > 0 && wakeKinds(s.material).includes(kind))
        .slice(-glows.length);
      glows.forEach((glow, k) => {
        const stroke = chosen[k];
        if (stroke) {
          const p = middlePoint(stroke);
          const x = Number.isNaN(o.margin) ? p.x : clamp(p.x, -o.margin * W, (1 + o.margin) * W);
          glow.position.set(x, Number.isNaN(o.y) ? Math.max(p.y, o.ground * H) : o.y * H);
        }
        glow.alpha = clock.ease(glow.alpha, stroke ? o.alpha : 0, 2);
        glow.visible = glow.alpha > 0.001;
      });
    },
  };
};
