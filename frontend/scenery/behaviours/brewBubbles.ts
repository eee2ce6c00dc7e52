import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';
import { isFireMaterial } from '../../model/fireMaterials';
import { isWaterMaterial } from '../moistureField';
import { strokeGlows } from './strokeGlows';

export const brewBubbles: BehaviourFactory = (given, m, geometry) => {
  const o = optionsOf('brew-bubbles', given);
  const u = m.unit;
  const cauldron = { x: o.x * m.width + o.dx * u, y: o.y * m.height + o.dy * u };
  return strokeGlows(geometry, (s, t, reduced, halos, bodies) => {
    const mid = s.points[Math.floor((s.points.length - 1) / 2)]!;
    const colour = isFireMaterial(s.material) ? 0xffd399 : isWaterMaterial(s.material) ? 0xbcebea : 0xd6e8b4;
    for (let k = 0; k < 2; k += 1) {
      const c = reduced ? 0.32 + 0.29 * k : (0.035 * t + (s.seed % 71) / 71 + 0.5 * k) % 1;
      const lift = Math.sin(c * Math.PI);
      const x = cauldron.x + (mid.x - cauldron.x) * c + u * Math.sin(2 * Math.PI * c + s.seed);
      const y = cauldron.y + (mid.y - cauldron.y) * c - 14 * u * lift;
      const radius = u * (0.45 + 0.1 * ((s.seed + k) % 7)) * (0.6 + 0.4 * lift);
      const a = lift * s.strength;
      halos.place(x, y, 4.2 * radius, 4.2 * radius, 0.1 * a, colour);
      bodies
        .circle(x, y, radius)
        .fill({ color: colour, alpha: 0.23 * a })
        .stroke({ color: colour, alpha: 0.65 * a, width: 0.12 * u })
        .circle(x - 0.35 * radius, y - 0.35 * radius, 0.25 * radius)
        .fill({ color: 0xfffae5, alpha: 0.8 * a });
    }
  });
};
