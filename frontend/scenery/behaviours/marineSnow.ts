import { Container, Sprite } from 'pixi.js';
import { seededRandom } from '../../model/seededRandom';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';
import { pearlTexture } from './pearlTexture';

export const marineSnow: BehaviourFactory = (given, m, geometry) => {
  const o = optionsOf('marine-snow', given);
  const { width: W, height: H, unit: u } = m;
  const next = seededRandom(o.seed);
  const pearl = pearlTexture();
  const node = new Container();
  let bright = 0;
  const flakes = Array.from({ length: Math.floor(o.count) }, () => {
    const e = next();
    const big = e > 0.8 && (bright += 1) % 5 === 0;
    const sprite = new Sprite(pearl.texture);
    geometry.recordPicture(sprite, pearl.canvas);
    sprite.anchor.set(0.5);
    sprite.tint = 0xfffbea;
    sprite.width = sprite.height = (0.8 + 1.6 * e) * ((100 * u) / 760 + 0.3) * (big ? 20 : 14);
    node.addChild(sprite);
    return {
      sprite,
      x0: next(),
      y0: next(),
      vx: 0.0035 + 0.004 * next(),
      vy: 0.004 + 0.008 * next(),
      phase: next() * 2 * Math.PI,
      alpha: (0.3 + 0.45 * next()) * (big ? 0.8 : 1),
    };
  });
  return {
    node,
    update(worldTime, reduced) {
      const t = reduced ? 0 : worldTime;
      for (const f of flakes) {
        const x = (f.x0 + f.vx * t) % 1;
        const y = (f.y0 + f.vy * t) % 1;
        const wobble = reduced ? 0 : 6 * Math.sin(0.3 * t + f.phase);
        f.sprite.position.set(-0.3 * W + 1.9 * W * x + wobble, H * y);
        const alpha = f.alpha * Math.sin(x * Math.PI) ** 0.6 * Math.sin(y * Math.PI) ** 0.5;
        f.sprite.alpha = alpha;
        f.sprite.visible = alpha >= 0.02;
      }
    },
    destroy() {
      pearl.texture.destroy(true);
    },
  };
};
