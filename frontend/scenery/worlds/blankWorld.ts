import type { Scene } from '../../model/Scene';
import { sceneShapes as s } from '../sceneShapes';
import { draws, group, H, sceneOf, u, W } from './worldKit';

/** A pale page with a few drifting dots. */
export function blankWorld(): Scene {
  const d = draws(1729);
  const items = Array.from({ length: 26 }, () => {
    const x = d.next() * W;
    const y = d.next() * H;
    const phase = d.next();
    const r = d.range(0.7, 1.7);
    return group(x, y, [s.ell(0, 0, u(r), u(r), '#A3A779', 0.24)], {
      life: { wander: { rx: u(8), ry: u(4.8), rate: 0.15 }, twinkle: { rate: 0.3, phase } },
    });
  });
  return sceneOf(1729, 'blank', items);
}
