import { Container, Graphics } from 'pixi.js';
import { optionsOf } from '../../model/behaviourOptions';
import { glowSprite } from '../glowSprite';
import type { BehaviourFactory } from '../SceneBehaviour';

const fallS = 1.7;
const ringS = 3;

export const lightDrop: BehaviourFactory = (given, m, geometry) => {
  const o = optionsOf('light-drop', given);
  const { width: W, height: H } = m;
  // Sizes are px of a world whose scene unit is 3.6 px, scaled with the unit.
  const px = m.unit / 3.6;
  const node = new Container();
  const halo = glowSprite(geometry, '255,241,196', 10 * px, 10 * px, 0.12);
  const drop = new Graphics().circle(0, 0, 1.9 * px).fill({ color: 0xfffaea, alpha: 0.9 });
  const trail = new Graphics();
  const ring = new Graphics();
  node.addChild(trail, halo, drop, ring);
  const show = (falling: boolean, landing: boolean) => {
    halo.visible = drop.visible = trail.visible = falling;
    ring.visible = landing;
  };
  show(false, false);
  return {
    node,
    update(worldTime, reduced) {
      if (reduced) {
        show(false, false);
        return;
      }
      const n = (((worldTime + o.offset) % o.period) + o.period) % o.period;
      show(n < fallS, n >= fallS && n < fallS + ringS);
      if (n < fallS) {
        const e = n / fallS;
        const x = W * (o.x + (o.landX - o.x) * e * e);
        const y = H * (o.y + (o.landY - o.y) * e * e);
        halo.position.set(x, y);
        drop.position.set(x, y);
        trail
          .clear()
          .moveTo(x, y)
          .lineTo(x, y - 14 * e * px)
          .stroke({ color: 0xfff1c4, width: 1.2, alpha: 0.35 * e });
      } else if (n < fallS + ringS) {
        const e = (n - fallS) / ringS;
        const r = (4 + 34 * e) * px;
        ring
          .clear()
          .ellipse(o.landX * W, o.landY * H, r, 0.26 * r)
          .stroke({ color: 0xfff6dc, width: 1.4, alpha: 0.6 * (1 - e) ** 1.5 });
      }
    },
  };
};
