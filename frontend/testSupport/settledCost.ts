import { Container, GraphicsContext } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import type { ViewFactory } from '../creations/contract/CreationView';
import { DrawingLayer } from '../creations/drawing/DrawingLayer';
import { testShapes, testStroke } from './testStrokes';

type Drawing = 'clear' | 'fill' | 'stroke';

/** A layer as the canvas makes one: a render group carrying its drawing layer, whose clock runs only when `runLayerClock` runs it. */
export function canvasLayer(): Container {
  return new DrawingLayer(new Container({ isRenderGroup: true })).host;
}

/** Runs a layer's clock as the canvas does once a frame, before the views update: world time, s. */
export function runLayerClock(layer: Container, seconds: number): void {
  DrawingLayer.on(layer)!.run(seconds);
}

/** Counts the Graphics drawing calls (clear, fill, stroke) made inside `run`. */
export function graphicsCallsIn(run: () => void): number {
  const proto = GraphicsContext.prototype as unknown as Record<Drawing, (...args: unknown[]) => unknown>;
  const originals = { clear: proto.clear, fill: proto.fill, stroke: proto.stroke };
  let calls = 0;
  for (const name of ['clear', 'fill', 'stroke'] as const) {
    const original = originals[name];
    proto[name] = function (this: unknown, ...args: unknown[]) {
      calls++;
      return original.apply(this, args);
    };
  }
  try {
    run();
  } finally {
    Object.assign(proto, originals);
  }
  return calls;
}

/** Frames a settled view is watched over. */
const watchedFrames = 30;
/** Well after every kind has grown and settled, ms on the stroke's clock. */
const settledAt = 16_000;
/** A gusting wind, so that kinds that sway are watched while they move. */
const gusting = { moisture: () => 0.5, wind: (_x: number, _y: number, t: number) => ({ x: 1.5 * Math.sin(t * 1.3), y: 0.4 * Math.cos(t * 0.7) }) };

/**
 * Settled creations cost nothing per frame: once a stroke has grown, its
 * view's updates call no Graphics clear, fill or stroke, with motion and
 * under reduced motion. Like the canvas, it leaves a view that says it rests
 * or animates by itself without updates. `reshaped` names the kinds whose
 * motion truly changes a shape every frame, with the calls a frame they may
 * make.
 */
export function describeSettledCost<Kind extends string>(title: string, views: Readonly<Record<Kind, ViewFactory>>, reshaped?: Readonly<Partial<Record<Kind, number>>>): void {
  const kinds = Object.keys(views) as Kind[];
  describe(title, () => {
    it.each(kinds.flatMap((kind) => [[kind, false] as const, [kind, true] as const]))(
      '%s settled (reduced motion: %s) calls no Graphics clear, fill or stroke in a frame',
      (kind, reduced) => {
        // A layer as the canvas gives one, whose shared batches draw the moving parts.
        const layer = canvasLayer();
        const view = views[kind](testStroke(kind, testShapes.curve));
        layer.addChild(view.container);
        view.environment?.(gusting);
        view.strokeLive?.(false);
        for (const t of [1000, 1200, 1600, 2500, 4000, 8000, settledAt]) view.update(t, t / 1000, false);
        view.update(settledAt + 8, (settledAt + 8) / 1000, reduced);
        const calls = graphicsCallsIn(() => {
          for (let i = 1; i <= watchedFrames; i++) {
            const t = settledAt + 8 + i * 16.7;
            // The canvas leaves a view that rests, or whose parts move by themselves, without updates.
            if (!view.resting?.() && !view.animates?.()) view.update(t, t / 1000, reduced);
          }
        });
        view.destroy();
        layer.destroy({ children: true });
        expect(calls / watchedFrames).toBeLessThanOrEqual(reduced ? 0 : (reshaped?.[kind] ?? 0));
      },
    );
  });
}
