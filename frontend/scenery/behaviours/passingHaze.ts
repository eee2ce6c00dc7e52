import { Container } from 'pixi.js';
import { optionsOf } from '../../model/behaviourOptions';
import { glowSprite } from '../glowSprite';
import type { BehaviourFactory } from '../SceneBehaviour';

export const passingHaze: BehaviourFactory = (given, m, geometry) => {
  const o = optionsOf('passing-haze', given);
  const node = new Container();
  const haze = glowSprite(geometry, `${Math.round(o.r)},${Math.round(o.g)},${Math.round(o.b)}`, o.width * m.unit, o.height * m.unit, 0);
  haze.visible = false;
  haze.y = o.y * m.height;
  node.addChild(haze);
  return {
    node,
    update(worldTime, reduced) {
      const a = ((worldTime % o.every) - o.after) / o.lasts;
      haze.visible = !reduced && a > 0 && a < 1;
      if (!haze.visible) return;
      haze.x = m.width * (o.from + a * (o.to - o.from));
      haze.alpha = Math.sin(a * Math.PI) * o.alpha;
    },
  };
};
