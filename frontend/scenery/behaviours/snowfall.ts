import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import { optionsOf } from '../../model/behaviourOptions';
import { glowSprite } from '../glowSprite';
import type { BehaviourFactory } from '../SceneBehaviour';

export const snowfall: BehaviourFactory = (given, m, geometry) => {
  const o = optionsOf('snowfall', given);
  const { width: W, height: H } = m;
  const next = seededRandom(o.seed);
  const span = (a: number, b: number) => a + (b - a) * next();
  const edge = o.edge > 0;
  const node = new Container();
  const flakes = Array.from({ length: Math.floor(o.count) }, (_, i) => {
    // Edge flakes keep to one side: their x is placed so the 0.15 W shift lands them there.
    const x0 = edge ? W * (i % 2 === 0 ? span(-0.02, 0.12) : span(0.88, 1.02)) + 0.15 * W : span(0, 1.3 * W);
    const flake = {
      x0,
      y0: span(0, 1.15 * H),
      vx: edge ? 0 : span(3, 12),
      vy: o.speed * span(0.7, 1.3),
      size: o.size * span(0.7, 1.3),
      phase: next() * 2 * Math.PI,
      sway: edge ? span(6, 16) : span(10, 34),
      node: new Container(),
    };
    const halo = glowSprite(geometry, '180,196,236', 2 * flake.size * o.halo, 2 * flake.size * o.halo, o.haloAlpha);
    flake.node.addChild(halo);
    if (o.soft > 0) flake.node.addChild(new Graphics().circle(0, 0, 1.5 * flake.size).fill({ color: 0xf4f7ff, alpha: 0.3 }));
    flake.node.addChild(new Graphics().circle(0, 0, flake.size).fill({ color: 0xffffff, alpha: o.coreAlpha }));
    node.addChild(flake.node);
    return flake;
  });
  const wrap = (v: number, n: number) => ((v % n) + n) % n;
  return {
    node,
    update(worldTime, reduced) {
      const t = reduced ? 0 : worldTime;
      for (const f of flakes) {
        const r = wrap(f.y0 + f.vy * t, 1.15 * H) / (1.15 * H);
        f.node.position.set(wrap(f.x0 + f.vx * t + f.sway * Math.sin(0.2 * t + f.phase), 1.3 * W) - 0.15 * W, 1.15 * H * r - 0.05 * H);
        f.node.alpha = clamp(8 * Math.min(r, 1 - r));
      }
    },
  };
};
