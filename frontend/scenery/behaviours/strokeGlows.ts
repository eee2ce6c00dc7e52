import { Container, Graphics } from 'pixi.js';
import type { SceneBehaviour } from '../SceneBehaviour';
import type { SceneGeometry } from '../SceneGeometry';
import { strokeSummaries, type StrokeSummary } from '../strokeSummaries';
import { BehaviourClock } from './BehaviourClock';
import { GlowPool } from './GlowPool';

/** Draws one stroke's glows and shapes at the clock's time `t`. */
export type StrokeGlowDraw = (s: StrokeSummary, t: number, reduced: boolean, glows: GlowPool, shapes: Graphics) => void;

/**
 * Glows and small shapes for every painted stroke, redrawn each frame under a
 * clock of its own; answers how many strokes it drew for. The glows are noted in `geometry`.
 */
export function strokeGlows(geometry: SceneGeometry, draw: StrokeGlowDraw): SceneBehaviour {
  const node = new Container();
  const glows = new GlowPool(node, geometry);
  const shapes = new Graphics();
  node.addChild(shapes);
  const clock = new BehaviourClock();
  let count = 0;
  return {
    node,
    answers: () => count,
    update(worldTime, reduced, strokes) {
      clock.step(worldTime, reduced);
      const summaries = strokeSummaries(strokes);
      count = summaries.length;
      glows.begin();
      shapes.clear();
      for (const s of summaries) draw(s, clock.t, reduced, glows, shapes);
      glows.end();
    },
  };
}
