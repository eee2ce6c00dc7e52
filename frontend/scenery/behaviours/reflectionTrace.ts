import { clamp } from '../../model/clamp';
import type { Stroke, StrokePoint } from '../../model/Stroke';
import { StrokeCache } from './StrokeCache';
import { newest } from './strokeKinds';
import { strokeBounds, strokeSamples, type Bounds } from './strokeSamples';

export interface ReflectionTrace {
  readonly stroke: Stroke;
  readonly bounds: Bounds;
  readonly centreX: number;
  readonly centreY: number;
  readonly bottom: number;
  /** px along the stroke. */
  readonly length: number;
  /** About 36 points. */
  readonly samples: readonly StrokePoint[];
  /** 0 when it first appears among the last 14 strokes, 1 after 2.2 s. */
  readonly arrival: number;
}

const arrivalS = 2.2;

/** The last 14 strokes traced, each with its arrival since it was first seen. */
export class ReflectionTraces {
  private readonly shapes = new StrokeCache((stroke: Stroke) => {
    const bounds = strokeBounds(stroke);
    const first = stroke.points[0]!;
    const last = stroke.points.at(-1)!;
    return {
      bounds,
      centreX: (bounds.left + bounds.right) / 2,
      centreY: (bounds.top + bounds.bottom) / 2,
      bottom: bounds.bottom,
      length: Math.max(0, last.distance - first.distance),
      samples: strokeSamples(stroke, 36),
    };
  });
  private readonly firstSeen = new Map<string, number>();

  update(worldTime: number, reduced: boolean, strokes: readonly Stroke[]): ReflectionTrace[] {
    this.shapes.prune(strokes);
    const recent = newest(strokes, 14).filter((s) => s.points.length > 0);
    const keys = new Set<string>();
    const out = recent.map((stroke) => {
      const key = `${stroke.id}:${stroke.seed}`;
      keys.add(key);
      let seen = this.firstSeen.get(key);
      if (seen === undefined) {
        seen = worldTime;
        this.firstSeen.set(key, seen);
      }
      const arrival = reduced ? 1 : clamp((worldTime - seen) / arrivalS);
      return { stroke, ...this.shapes.get(stroke), arrival };
    });
    for (const key of this.firstSeen.keys()) if (!keys.has(key)) this.firstSeen.delete(key);
    return out;
  }
}
