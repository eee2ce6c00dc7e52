import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { optionsOf } from '../../model/behaviourOptions';
import { glowSprite } from '../glowSprite';
import type { BehaviourFactory } from '../SceneBehaviour';

const ringPoints = 48;
const pulseEveryS = 53;

export const doorLight: BehaviourFactory = (given, m, geometry) => {
  const o = optionsOf('door-light', given);
  const { width: W, height: H } = m;
  const size = o.size * m.unit;
  const cx = o.x * W;
  const cy = o.y * H;
  const horizon = o.horizon * H;
  const mirror = (y: number) => horizon + (horizon - y) * 0.62;
  const node = new Container();
  const ring = new Graphics();
  const ringGlow = glowSprite(geometry, '214,255,230', 4.6 * size, 4.6 * size, 0);
  const ringCore = glowSprite(geometry, '255,244,205', 2.7 * size, 2.7 * size, 0);
  const reflected = glowSprite(geometry, '244,255,226', 1.5 * size, 0.46 * H, 0);
  const ripple = new Graphics();
  ringGlow.position.set(cx, cy);
  ringCore.position.set(cx, cy);
  reflected.position.set(cx, mirror(cy));
  node.addChild(ringGlow, ringCore, reflected, ripple, ring);
  return {
    node,
    update(worldTime, reduced) {
      const t = reduced ? 0 : worldTime;
      const turn = o.tilt + 0.035 * Math.sin(0.045 * t);
      ring.clear();
      const outline: number[] = [];
      for (let i = 0; i <= ringPoints; i += 1) {
        const a = (i / ringPoints) * 2 * Math.PI;
        const ex = Math.cos(a) * 0.94 * size;
        const ey = Math.sin(a) * size;
        const y = cy + ex * Math.sin(turn) + ey * Math.cos(turn);
        const x = cx + ex * Math.cos(turn) - ey * Math.sin(turn) + Math.sin(0.11 * y + 0.9 * t);
        outline.push(x, mirror(y));
      }
      ring.poly(outline, true).stroke({ color: 0xfff1c9, width: 11, alpha: 0.06, join: 'round' });
      ring.poly(outline, true).stroke({ color: 0xfff6dd, width: 3, alpha: 0.22, join: 'round' });
      const c = reduced ? 0 : clamp(((t % pulseEveryS) - 20) / 11);
      const p = Math.sin(c * Math.PI);
      ringGlow.alpha = 0.084 * p;
      ringCore.alpha = 0.1 * p;
      reflected.alpha = 0.125 * p;
      ripple.clear();
      if (p > 0) {
        const rw = W * (0.1 + 0.6 * c);
        ripple.ellipse(cx, mirror(cy), rw / 2, (0.13 * rw) / 2).stroke({ color: 0xfff6dc, width: 1.5, alpha: 0.22 * p });
      }
    },
  };
};
