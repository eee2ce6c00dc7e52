// @vitest-environment jsdom
import { Graphics } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { buildEnvironment, calmEnvironment } from '../canvas/canvasEnvironment';
import type { CreationView, Environment } from '../creations/contract/CreationView';
import { strokePoints, testStroke } from '../testSupport/testStrokes';
import { fireViews } from '../creations/fire/fireViews';
import { windViews } from '../creations/wind/windViews';

/** A stem standing at (x, y) that bends its tip with the wind there, as plants do. */
function stemView(x: number, y: number): CreationView & { tipX(): number } {
  const container = new Graphics();
  let env: Environment = calmEnvironment;
  let tip = x;
  return {
    container,
    environment: (e) => {
      env = e;
    },
    update: (_s, worldTime) => {
      tip = x + 30 * env.wind(x, y, worldTime).x;
      container
        .clear()
        .moveTo(x, y)
        .lineTo(tip, y - 40)
        .stroke({ color: 0x336633, width: 2 });
    },
    destroy: () => container.destroy(),
    tipX: () => tip,
  };
}

const gale = (fromX: number, toX: number, seed = 1) =>
  testStroke(
    'gale',
    strokePoints(60, (i) => ({ x: fromX + ((toX - fromX) * i) / 59, y: 300 }), 1, 1),
    { seed, id: 9 },
  );

describe('wind strokes reach the other creations through the wind field', () => {
  it.each([
    ['left to right', 100, 700, 1],
    ['right to left', 700, 100, -1],
  ])('a gale blowing %s bends a stem and leans a campfire that way', (_name, fromX, toX, sense) => {
    const env = buildEnvironment([gale(fromX, toX)], 800, 600);
    const stem = stemView(400, 320);
    const fire = fireViews.campfire(
      testStroke(
        'campfire',
        strokePoints(1, () => ({ x: 400, y: 320 })),
        { id: 2 },
      ),
    );
    // The campfire's flames (over its glow and coals, which stay where they are); the stem whole.
    const centre = (view: CreationView, e: Environment) => {
      view.environment?.(e);
      view.update(4000, 4, false);
      const box = (view.container.children[2] ?? view.container).getLocalBounds();
      return (box.minX + box.maxX) / 2;
    };
    const calmFire = centre(fire, calmEnvironment);
    const windyFire = centre(fire, env);
    expect(Math.sign(windyFire - calmFire)).toBe(sense);
    expect(Math.abs(windyFire - calmFire)).toBeGreaterThan(1);
    centre(stem, env);
    expect(Math.sign(stem.tipX() - 400)).toBe(sense);
    stem.destroy();
    fire.destroy();
  });

  it('far from every wind stroke the stem stands straight', () => {
    const env = buildEnvironment([gale(100, 300)], 1600, 900);
    const stem = stemView(1400, 800);
    stem.environment?.(env);
    stem.update(4000, 4, false);
    expect(stem.tipX()).toBe(1400);
    stem.destroy();
  });

  it('the wind view itself takes no part: its field is there while the view fades', () => {
    const stroke = gale(100, 700);
    expect(windViews.gale(stroke).environment).toBeUndefined();
    const env = buildEnvironment([stroke], 800, 600);
    expect(env.wind(400, 300, 100).x).toBeGreaterThan(0.3);
  });
});
