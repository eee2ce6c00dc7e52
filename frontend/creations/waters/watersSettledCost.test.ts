// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { canvasLayer, describeSettledCost, graphicsCallsIn } from '../../testSupport/settledCost';
import { testShapes, testStroke } from '../../testSupport/testStrokes';
import { movingWaterViews } from './movingWaterViews';
import { waterBodyViews } from './waterBodyViews';

describeSettledCost('every settled water body', waterBodyViews);

describeSettledCost('every settled falling, rising and rolling water', movingWaterViews);

describe('moving waters soon after their stroke', () => {
  // Ten seconds after the last point the ripples' echoes still spread and the snow still piles up.
  const kinds = Object.keys(movingWaterViews) as (keyof typeof movingWaterViews)[];
  it.each(kinds)('%s calls no Graphics clear, fill or stroke ten seconds after its last point', (kind) => {
    const layer = canvasLayer();
    const stroke = testStroke(kind, testShapes.curve);
    const view = movingWaterViews[kind](stroke);
    layer.addChild(view.container);
    const lastPoint = stroke.startedAt + stroke.points[stroke.points.length - 1]!.time;
    for (const t of [1000, 1400, lastPoint, lastPoint + 2000, lastPoint + 6000, lastPoint + 10_000]) view.update(t, t / 1000, false);
    const calls = graphicsCallsIn(() => {
      for (let i = 1; i <= 60; i += 1) {
        const t = lastPoint + 10_000 + i * 16.7;
        view.update(t, t / 1000, false);
      }
    });
    view.destroy();
    layer.destroy({ children: true });
    expect(calls).toBe(0);
  });
});
