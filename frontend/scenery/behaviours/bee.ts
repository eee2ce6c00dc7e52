import { Container, Graphics } from 'pixi.js';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';
import { BehaviourClock } from './BehaviourClock';
import { hillCurve } from './hillCurve';
import { StrokeCache } from './StrokeCache';
import { strokeGroups } from './strokeGroups';
import { strokeTrace } from './strokeTrace';

export const bee: BehaviourFactory = (given, m) => {
  const o = optionsOf('bee', given);
  const { width: W, height: H, unit: u } = m;
  const G = hillCurve(o.groundBase, o.groundAmp, o.groundSeed, W, H);
  const reach = o.reach * u;
  const r = 0.35 * u;
  const node = new Container();
  const insect = new Container();
  const wings = new Graphics()
    .ellipse(-0.4 * r, -1.6 * r, 1.1 * r, 0.7 * r)
    .fill({ color: 0xffffff })
    .ellipse(0.6 * r, -1.5 * r, 0.9 * r, 0.6 * r)
    .fill({ color: 0xffffff });
  const body = new Graphics()
    .ellipse(0, 0, 2 * r, 1.4 * r)
    .fill({ color: 0xf5c634 })
    .rect(0.1 * r, -1.35 * r, 0.55 * r, 2.7 * r)
    .fill({ color: 0x4a3a2a })
    .circle(2.1 * r, -0.1 * r, 0.8 * r)
    .fill({ color: 0x4a3a2a });
  insect.addChild(body, wings);
  node.addChild(insect);
  const traces = new StrokeCache(strokeTrace);
  const clock = new BehaviourClock();
  const home = { x: o.x * W, y: o.y * H };
  let lastX = NaN;
  return {
    node,
    update(worldTime, reduced, strokes) {
      clock.step(worldTime, reduced);
      traces.prune(strokes);
      const patches = strokeGroups(strokes).flowers.flatMap((s) => traces.get(s).patch ?? []);
      const patch = patches.at(-1);
      const goal = patch ? { x: patch.x + o.side * 4 * u, y: Math.max(patch.y, G(patch.x + o.side * 4 * u) + 0.06 * H) } : { x: o.x * W, y: o.y * H };
      home.x = clock.ease(home.x, goal.x, 0.7);
      home.y = clock.ease(home.y, goal.y, 0.7);
      const t = clock.t;
      const a = 0.7 * t + o.phase;
      const x = home.x + reach * Math.cos(a) + 0.25 * reach * Math.cos(1.9 * t + 2 * o.phase);
      const y = home.y + 0.4 * reach * Math.sin(1.1 * t + o.phase) + 0.06 * reach * Math.sin(3.1 * t);
      if (x !== lastX && !Number.isNaN(lastX)) insect.scale.x = x >= lastX ? 1 : -1;
      lastX = x;
      insect.position.set(x, y);
      wings.alpha = 0.7 * (reduced ? 0.6 : 0.45 + 0.55 * Math.abs(Math.sin(60 * t + o.index)));
    },
  };
};
