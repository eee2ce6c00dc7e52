// @vitest-environment jsdom
import { Container } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import type { CreationView, Environment } from '../creations/contract/CreationView';
import { DrawingLayer } from '../creations/drawing/DrawingLayer';
import { layerClock } from '../creations/drawing/layerClock';
import { materialIds, type MaterialId } from '../model/materialIds';
import type { Stroke, StrokePoint } from '../model/Stroke';
import { Navigation } from '../scenery/Navigation';
import { buildEnvironment, calmEnvironment, environmentKey, environmentStrokes } from './canvasEnvironment';
import { CanvasViews, type ViewEntries } from './CanvasViews';

interface FakeView extends CreationView {
  readonly stroke: Stroke;
  readonly updates: number[];
  readonly envs: Environment[];
  destroyed: boolean;
}

/** Frame hints the fake views give: a reach, whether they rest, and whether they move by themselves. */
interface Hints {
  readonly reach?: number;
  readonly rests?: boolean;
  readonly animates?: () => boolean;
}

function fakes(hints: Hints = {}) {
  const made: FakeView[] = [];
  const factory = (stroke: Stroke): CreationView => {
    const view: FakeView = {
      ...(hints.reach !== undefined ? { reach: hints.reach } : {}),
      ...(hints.rests !== undefined ? { resting: () => hints.rests! } : {}),
      ...(hints.animates ? { animates: hints.animates } : {}),
      stroke,
      container: new Container(),
      updates: [],
      envs: [],
      destroyed: false,
      update(t) {
        this.updates.push(t);
      },
      environment(env) {
        this.envs.push(env);
      },
      destroy() {
        this.destroyed = true;
      },
    };
    made.push(view);
    return view;
  };
  const entries = Object.fromEntries(materialIds.map((id) => [id, { layer: id === 'river' ? 'under' : 'over', view: factory }])) as unknown as ViewEntries;
  const rivers = new Container();
  const creations = new Container();
  const navigation = new Navigation(0);
  const views = new CanvasViews(entries, { rivers, creations }, navigation);
  return { made, views, rivers, creations, navigation };
}

const point = (i: number): StrokePoint => ({ x: i * 10, y: 0, time: i * 20, pressure: 0.5, speed: 0.5, distance: i * 10 });
function stroke(id: number, material: MaterialId = 'river', count = 3): Stroke {
  return { id, material, author: 'local', serial: id, recipe: 1, seed: id, startedAt: 0, points: Array.from({ length: count }, (_, i) => point(i)) };
}
const frame = (shown: Stroke[], now: number, live: number[] = []) => ({ shown, live: new Set(live), now, worldTime: now / 1000, reducedMotion: false });
/** The test strokes run from x 0 to 20 at y 0. */
const inSight = { left: -100, top: -100, right: 100, bottom: 100 };
const sighted = (shown: Stroke[], now: number, sight: typeof inSight) => ({ ...frame(shown, now), sight });

describe('canvas views', () => {
  it('makes one view per shown stroke in its layer and drops the view of an undone stroke', () => {
    const { made, views, rivers, creations } = fakes();
    const a = stroke(1, 'river');
    const b = stroke(2, 'pine');
    views.retain([a, b]);
    views.step(frame([a, b], 100));
    expect(made).toHaveLength(2);
    expect(rivers.children).toEqual([made[0]!.container]);
    expect(creations.children).toEqual([made[1]!.container]);
    views.step(frame([a, b], 116));
    expect(made).toHaveLength(2);
    views.retain([a]);
    views.step(frame([a], 132));
    expect(made[1]!.destroyed).toBe(true);
    expect(views.views.has(2)).toBe(false);
  });

  it('tells each view before its update whether its stroke is still being drawn', () => {
    const told: string[] = [];
    const view: CreationView = {
      container: new Container(),
      update: () => told.push('update'),
      strokeLive: (live) => told.push(live ? 'live' : 'ended'),
      destroy: () => undefined,
    };
    const entries = Object.fromEntries(materialIds.map((id) => [id, { layer: 'over', view: () => view }])) as unknown as ViewEntries;
    const views = new CanvasViews(entries, { rivers: new Container(), creations: new Container() }, new Navigation(0));
    const bird = stroke(1, 'bird');
    views.step(frame([bird], 100, [1]));
    views.step(frame([bird], 116));
    expect(told).toEqual(['live', 'update', 'ended', 'update']);
  });

  it('destroys every view on a change of world and makes them again next frame', () => {
    const { made, views } = fakes();
    const a = stroke(1);
    views.step(frame([a], 100));
    views.destroyAll();
    expect(made[0]!.destroyed).toBe(true);
    views.step(frame([a], 116));
    expect(made).toHaveLength(2);
  });

  it('while paused updates each finished view once more and then holds it, live views keep being updated', () => {
    const { made, views, navigation } = fakes();
    const done = stroke(1);
    const live = stroke(2);
    views.step(frame([done, live], 100, [2]));
    navigation.pause(110);
    for (const now of [120, 140, 160]) views.step(frame([done, live], now, [2]));
    expect(made[0]!.updates).toEqual([100, 110]);
    // The live stroke's clock is held with the world, but its view still takes every frame.
    expect(made[1]!.updates).toEqual([100, 110, 110, 110]);
    views.unfreezeAll();
    views.step(frame([done, live], 180, [2]));
    expect(made[0]!.updates).toHaveLength(3);
  });

  it('fades a finished wind view and hides it without updates once the fade reaches 0', () => {
    const { made, views } = fakes();
    const gust = stroke(1, 'gust');
    views.step(frame([gust], 40 + 600 + 700));
    const view = made[0]!;
    expect(view.container.alpha).toBeCloseTo(0.5, 5);
    expect(view.container.visible).toBe(true);
    views.step(frame([gust], 40 + 2000 + 1));
    expect(view.container.visible).toBe(false);
    expect(view.updates).toHaveLength(1);
  });

  it('drives a sound view by the frame clock', () => {
    const { made, views, navigation } = fakes();
    const bells = stroke(1, 'sound-bells');
    navigation.pause(0);
    views.step(frame([bells], 500, [1]));
    expect(made[0]!.updates).toEqual([500]);
  });

  it('hands the environment to existing views and to views made later', () => {
    const { made, views } = fakes();
    views.step(frame([stroke(1)], 0));
    views.setEnvironment(calmEnvironment);
    views.step(frame([stroke(1), stroke(2)], 16));
    expect(made[0]!.envs).toEqual([calmEnvironment]);
    expect(made[1]!.envs).toEqual([calmEnvironment]);
  });
});

describe('views out of sight and at rest', () => {
  it.each([
    ['left of the sight', true, { left: 60, top: -100, right: 300, bottom: 100 }],
    ['right of the sight', true, { left: -300, top: -100, right: -40, bottom: 100 }],
    ['above the sight', true, { left: -100, top: 40, right: 100, bottom: 300 }],
    ['below the sight', true, { left: -100, top: -300, right: 100, bottom: -40 }],
    ['within its reach of the edge', false, { left: 45, top: -100, right: 300, bottom: 100 }],
  ])('a view that gives its reach and lies %s is skipped: %s', (_, skipped, sight) => {
    const { made, views } = fakes({ reach: 30 });
    const a = stroke(1);
    views.step(sighted([a], 100, sight));
    expect(made[0]!.updates).toEqual(skipped ? [] : [100]);
    expect(made[0]!.container.visible).toBe(!skipped);
    expect(views.moving).toBe(!skipped);
  });

  it('shows a skipped view again, updated at the time it comes back, and measures the stroke as it grows', () => {
    const { made, views } = fakes({ reach: 10 });
    const a = stroke(1);
    const away = { left: 200, top: -100, right: 400, bottom: 100 };
    views.step(sighted([a], 100, inSight));
    views.step(sighted([a], 116, away));
    views.step(sighted([a], 132, away));
    expect(made[0]!.container.visible).toBe(false);
    views.step(sighted([a], 148, inSight));
    expect(made[0]!.updates).toEqual([100, 148]);
    expect(made[0]!.container.visible).toBe(true);
    // the stroke grows into sight
    views.step(sighted([a], 164, away));
    (a.points as StrokePoint[]).push(point(20));
    views.step(sighted([a], 180, away));
    expect(made[0]!.updates).toEqual([100, 148, 180]);
  });

  it('always updates a view that gives no reach, however far away', () => {
    const { made, views } = fakes();
    views.step(sighted([stroke(1)], 100, { left: 5000, top: 5000, right: 6000, bottom: 6000 }));
    expect(made[0]!.updates).toEqual([100]);
    expect(made[0]!.container.visible).toBe(true);
  });

  it.each<[string, Hints, MaterialId, boolean]>([
    ['views that say nothing', {}, 'pine', true],
    ['views still moving', { rests: false }, 'pine', true],
    ['resting views', { rests: true }, 'pine', false],
    ['a resting sound view, whose music runs on the frames', { rests: true }, 'sound-bells', true],
  ])('%s leave the step moving: %s', (_, hints, material, moving) => {
    const { views } = fakes(hints);
    views.step(frame([stroke(1, material), stroke(2, material)], 100));
    expect(views.moving).toBe(moving);
  });

  it('updates a resting view again only when its stroke grows, the environment or reduced motion changes, or all are unfrozen', () => {
    const { made, views } = fakes({ rests: true });
    const a = stroke(1, 'pine');
    views.step(frame([a], 100));
    views.step(frame([a], 116));
    expect(made[0]!.updates).toEqual([100]);
    (a.points as StrokePoint[]).push(point(3));
    views.step(frame([a], 132));
    views.step(frame([a], 148));
    views.setEnvironment(calmEnvironment);
    views.step(frame([a], 164));
    views.step({ ...frame([a], 180), reducedMotion: true });
    views.step({ ...frame([a], 196), reducedMotion: true });
    views.unfreezeAll();
    views.step({ ...frame([a], 212), reducedMotion: true });
    expect(made[0]!.updates).toEqual([100, 132, 164, 180, 212]);
    expect(views.moving).toBe(false);
  });

  it.each<[string, Hints, MaterialId]>([
    ['a moving view', { rests: false }, 'pine'],
    ['a resting sound view', { rests: true }, 'sound-bells'],
  ])('updates %s every frame', (_, hints, material) => {
    const { made, views } = fakes(hints);
    const a = stroke(1, material);
    for (const now of [100, 116, 132]) views.step(frame([a], now));
    expect(made[0]!.updates).toHaveLength(3);
  });

  it('a sound stroke out of sight keeps the frames going, as its music runs on them', () => {
    const { made, views } = fakes({ reach: 10, rests: true });
    views.step(sighted([stroke(1, 'sound-bells')], 100, { left: 5000, top: 5000, right: 6000, bottom: 6000 }));
    expect(made[0]!.updates).toEqual([]);
    expect(views.moving).toBe(true);
  });

  it('a paused world holds still once its finished views are frozen', () => {
    const { views, navigation } = fakes();
    const a = stroke(1);
    navigation.pause(50);
    views.step(frame([a], 100));
    expect(views.moving).toBe(true);
    views.step(frame([a], 116));
    expect(views.moving).toBe(false);
  });
});

describe('the layers’ drawing state', () => {
  it('is handed on each layer, one apiece, for the views in it to find, and freed with the views', () => {
    const { made, views, rivers, creations } = fakes();
    const a = stroke(1, 'river');
    const b = stroke(2, 'pine');
    views.step(frame([a, b], 100));
    const [under, over] = made.map((v) => DrawingLayer.of(v.container));
    expect([under?.host, over?.host]).toEqual([rivers, creations]);
    views.destroy();
    expect(made.map((v) => v.destroyed)).toEqual([true, true]);
    expect([under!.destroyed, over!.destroyed]).toEqual([true, true]);
    expect([DrawingLayer.on(rivers), DrawingLayer.on(creations)]).toEqual([undefined, undefined]);
  });
});

describe('views that move by themselves', () => {
  it('are not updated each frame, yet leave the step moving, and the layers run on the world clock', () => {
    const { made, views, rivers, creations } = fakes({ rests: false, animates: () => true });
    const a = stroke(1, 'river');
    const b = stroke(2, 'lake');
    for (const now of [100, 116, 132, 148]) {
      views.step(frame([a, b], now));
      expect(views.moving).toBe(true);
      expect(layerClock(rivers)).toBe(now / 1000);
      expect(layerClock(creations)).toBe(now / 1000);
    }
    expect(made.map((v) => v.updates)).toEqual([[100], [100]]);
  });

  it('hold still with a paused world once frozen, and take one update when it is unfrozen', () => {
    const { made, views, navigation } = fakes({ rests: false, animates: () => true });
    const a = stroke(1, 'lake');
    const at = (now: number) => ({ ...frame([a], now), worldTime: navigation.time(now) });
    views.step(at(100));
    navigation.pause(110);
    views.step(at(116));
    expect(views.moving).toBe(true);
    views.step(at(132));
    expect(views.moving).toBe(false);
    navigation.resume(500);
    views.unfreezeAll();
    views.step(at(516));
    views.step(at(532));
    expect(made[0]!.updates).toEqual([100, 516 - 390]);
    expect(views.moving).toBe(true);
  });

  it.each<[string, (s: Stroke, views: CanvasViews, navigation: Navigation, hint: { animates: boolean }) => Partial<ReturnType<typeof frame>> | void]>([
    ['its stroke grows', (s) => void (s.points as StrokePoint[]).push(point(3))],
    ['the environment changes', (_, views) => views.setEnvironment(calmEnvironment)],
    ['reduced motion comes on', () => ({ reducedMotion: true })],
    ['it stops moving by itself (a finish filter came over it)', (_s, _v, _n, hint) => void (hint.animates = false)],
    [
      'its clock moves against the world’s (it was drawn on through a pause)',
      (s, _v, navigation) => {
        navigation.strokes.get(s.id)!.offset -= 40;
      },
    ],
    ['it is drawn again', () => ({ live: new Set([1]) })],
  ])('are updated again when %s', (_, change) => {
    const hint = { animates: true };
    const { made, views, navigation } = fakes({ rests: false, animates: () => hint.animates });
    const a = stroke(1, 'lake');
    views.step(frame([a], 100));
    views.step(frame([a], 116));
    const next = change(a, views, navigation, hint) ?? {};
    views.step({ ...frame([a], 132), ...next });
    expect(made[0]!.updates).toHaveLength(2);
    expect(views.moving).toBe(true);
  });

  it('take one update when they come back into sight', () => {
    const { made, views } = fakes({ reach: 10, rests: false, animates: () => true });
    const a = stroke(1, 'lake');
    const away = { left: 200, top: -100, right: 400, bottom: 100 };
    views.step(sighted([a], 100, inSight));
    views.step(sighted([a], 116, inSight));
    views.step(sighted([a], 132, away));
    views.step(sighted([a], 148, inSight));
    views.step(sighted([a], 164, inSight));
    expect(made[0]!.updates).toEqual([100, 148]);
  });

  it('are updated every frame when they are sound strokes, whose music runs on the frames', () => {
    const { made, views } = fakes({ rests: false, animates: () => true });
    const bells = stroke(1, 'sound-bells');
    for (const now of [100, 116, 132]) views.step(frame([bells], now));
    expect(made[0]!.updates).toHaveLength(3);
  });
});

describe('environment', () => {
  it('keys on the unerased water and wind strokes, their point counts and the world size', () => {
    const river = stroke(1, 'river', 3);
    const pine = stroke(2, 'pine', 3);
    const erased = { ...stroke(3, 'river', 3), finish: 'erase' as const };
    const counted = environmentStrokes([river, pine, erased, stroke(4, 'gale', 2)]);
    expect(counted.map((s) => s.id)).toEqual([1, 4]);
    expect(environmentKey(counted, 800, 600)).toBe('1:3,4:2|800x600');
  });

  it('is wet near a river and dry far from it', () => {
    const env = buildEnvironment([stroke(1, 'river', 10)], 400, 300);
    expect(env.moisture(36, 12)).toBeGreaterThan(0.5);
    expect(env.moisture(390, 290)).toBe(0);
  });

  it('blows only near a wind stroke, and is still everywhere without one', () => {
    const gale = stroke(2, 'gale', 10);
    const windy = buildEnvironment([stroke(1, 'river', 10), gale], 400, 300);
    expect(Math.hypot(windy.wind(20, 0, 1).x, windy.wind(20, 0, 1).y)).toBeGreaterThan(0);
    expect(windy.wind(390, 290, 1)).toEqual({ x: 0, y: 0 });
    const still = buildEnvironment([stroke(1, 'river', 10)], 400, 300);
    expect(still.wind(20, 0, 1)).toEqual({ x: 0, y: 0 });
  });
});
