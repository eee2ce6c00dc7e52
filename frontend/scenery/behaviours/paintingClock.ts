import { Container, Graphics } from 'pixi.js';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';
import { paintedAmount } from '../strokeSummaries';

export const paintingClock: BehaviourFactory = (given, m) => {
  const o = optionsOf('painting-clock', given);
  const u = m.unit;
  const radius = o.radius * u;
  const node = new Container();
  node.position.set(o.x * m.width + o.dx * u, o.y * m.height + o.dy * u);
  const face = new Graphics();
  node.addChild(face);
  let shown = -1;
  let lit = 0;
  const draw = (a: number) => {
    face.clear();
    lit = Math.min(12, Math.floor(12 * a));
    for (let i = 0; i < 12; i += 1) {
      const angle = (i / 12) * 2 * Math.PI - Math.PI / 2;
      face.circle(Math.cos(angle) * 0.88 * radius, Math.sin(angle) * 0.88 * radius, 0.16 * u).fill(i < lit ? { color: 0xffecc0 } : { color: 0xb69a7a, alpha: 0.45 });
    }
    const long = 2 * Math.PI * a - Math.PI / 2;
    const short = long / 12 + 0.3;
    face
      .moveTo(0, 0)
      .lineTo(Math.cos(long) * 0.7 * radius, Math.sin(long) * 0.7 * radius)
      .stroke({ color: 0x84766e, width: 0.42 * u, cap: 'round' })
      .moveTo(0, 0)
      .lineTo(Math.cos(short) * 0.45 * radius, Math.sin(short) * 0.45 * radius)
      .stroke({ color: 0x84766e, width: 0.5 * u, cap: 'round' });
  };
  return {
    node,
    targets: () => [{ id: 'clock-hands', node }],
    answers: () => lit,
    update(_t, _reduced, strokes) {
      const a = paintedAmount(strokes);
      if (a !== shown) draw(a);
      shown = a;
    },
  };
};
