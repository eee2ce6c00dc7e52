// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { isDarkSky } from './isDarkSky';
import { glowStops, paintSky } from './paintSky';
import { readScene } from '../model/readScene';
import type { Scene, SceneGroup, SceneShape } from '../model/Scene';
import { BuiltInIsland } from './BuiltInIsland';
import { fitScene } from './fitScene';
import { BuiltInScenes } from './worlds/BuiltInScenes';
import { sceneKit } from './sceneKit';
import { sceneShapes } from './sceneShapes';
import { skyPresets } from './skyPresets';
import { toneColour } from './toneColour';

/** A 2D context stand-in that records what is painted. */
function recordingContext() {
  const stops: [number, string][] = [];
  const fills: string[] = [];
  const gradient = {
    addColorStop(offset: number, colour: string) {
      if (offset < 0 || offset > 1) throw new RangeError('offset outside 0 to 1');
      stops.push([offset, colour]);
    },
  };
  const context = {
    fillStyle: '' as unknown,
    fillRect() {
      fills.push(typeof this.fillStyle === 'string' ? this.fillStyle : 'gradient');
    },
    createLinearGradient: () => gradient,
    createRadialGradient: () => gradient,
    save() {},
    restore() {},
    translate() {},
    scale() {},
  };
  return { context: context as unknown as CanvasRenderingContext2D, stops, fills };
}

describe('paintSky', () => {
  it('paints base, gradient and each glow in order', () => {
    const { context, stops, fills } = recordingContext();
    paintSky(context, skyPresets.island, 200, 100);
    expect(fills).toEqual(['#d6e8f2', 'gradient', 'gradient']);
    expect(stops.slice(0, 4).map((s) => s[0])).toEqual([0, 0.48, 0.82, 1]);
    expect(stops.slice(4)).toEqual([
      [0, 'rgba(255,243,209,0.6)'],
      [0.45, 'rgba(255,243,209,0)'],
      [1, 'rgba(255,243,209,0)'],
    ]);
  });

  it('paints a glow reaching past its radius without a stop past 1', () => {
    const { context, stops } = recordingContext();
    const sky = { base: '#000000', glows: [{ x: 0.5, y: 0.5, color: '10,20,30', alpha: 0.8, reach: 2 }] };
    expect(() => paintSky(context, sky, 64, 64)).not.toThrow();
    expect(stops).toEqual([
      [0, 'rgba(10,20,30,0.8)'],
      [1, 'rgba(10,20,30,0.4)'],
    ]);
    expect(glowStops(1, 1)).toEqual([
      [0, 1],
      [1, 0],
      [1, 0],
    ]);
  });
});

describe('isDarkSky', () => {
  it.each([
    ['the night preset', skyPresets.night, true],
    ['the island preset', skyPresets.island, false],
    ['a base colour without gradient', { base: '#101010' }, true],
    ['a light base with an empty gradient', { base: '#f0f0f0', gradient: [] }, false],
    ['a gradient whose only stop lies before the middle', { base: '#ffffff', gradient: [[0.2, '#000000']] as const }, true],
    [
      'an unsorted gradient',
      {
        base: '#000000',
        gradient: [
          [1, '#ffffff'],
          [0, '#ffffff'],
        ] as const,
      },
      false,
    ],
    [
      'two stops at one position',
      {
        base: '#ffffff',
        gradient: [
          [0.5, '#000000'],
          [0.5, '#ffffff'],
        ] as const,
      },
      true,
    ],
  ])('judges %s', (_, sky, dark) => {
    expect(isDarkSky(sky)).toBe(dark);
  });
});

describe('kit', () => {
  it('tones colours toward white or black', () => {
    expect(toneColour('#336699', 0)).toBe(0x336699);
    expect(toneColour('#000000', 0.5)).toBe(0x808080);
    expect(toneColour('#FFFFFF', -0.25)).toBe(0xbfbfbf);
  });

  it('leaves optional keys out of the shapes unless given', () => {
    expect(sceneShapes.ell(1, 2, 3, 4, '#fff')).toEqual({ k: 'ell', x: 1, y: 2, rx: 3, ry: 4, c: '#fff' });
    expect(sceneShapes.ell(1, 2, 3, 4, '#fff', 0.5, 0)).toEqual({ k: 'ell', x: 1, y: 2, rx: 3, ry: 4, c: '#fff', a: 0.5 });
    expect(
      sceneShapes.line(
        [
          [0, 0],
          [1, 1],
        ],
        '#000',
        2,
        undefined,
        false,
      ),
    ).not.toHaveProperty('curve');
    expect(sceneShapes.glow(0, 0, 1, 1, '1,2,3')).toHaveProperty('a', 1);
    expect(sceneShapes.wake(['fire'], 10, 0.2, 1, false)).toEqual({ kinds: ['fire'], reach: 10, base: 0.2, gain: 1 });
  });

  it('turns design pixels into scene units and outlines into cubic paths', () => {
    const kit = sceneKit(1280, 720);
    expect(kit.u(72)).toBe(10);
    expect(kit.pt(7.2, 14.4)).toEqual([1, 2]);
    expect(
      kit.outline(
        [0, 0],
        [
          ['l', [3, 0]],
          ['q', [3, 3], [0, 3]],
        ],
      ),
    ).toEqual([
      [0, 0],
      [1, 0],
      [2, 0],
      [3, 0],
      [3, 2],
      [2, 3],
      [0, 3],
    ]);
    expect(kit.bend([0, 0], [1, 1], [2, 0], 2)).toEqual([
      [0, 0],
      [1, 0.5],
      [2, 0],
    ]);
    expect(kit.rrect(0, 0, 10, 4, 5, '#fff').pts).toHaveLength(25);
    expect(kit.around([sceneShapes.ell(20, 0, 1, 1, '#000')], 72)).toMatchObject([{ x: 10 }]);
  });
});

describe('fitScene', () => {
  const builtIns = new BuiltInScenes();
  const island = builtIns.scene('island');
  const builtInIsland = new BuiltInIsland(builtIns);
  const islandIndex = island.items.findIndex((item) => item.id === 'island');

  it('uses a unit of min(height, 0.75 width) / 100 for any other scene', () => {
    const fitted = fitScene({ ...island, seed: 2 }, 1000, 900, builtInIsland);
    expect(fitted).toMatchObject({ unit: 7.5, originalCurves: false });
  });

  it('refits the built-in island and a copy of it read back from a file', () => {
    const copies = [island, JSON.parse(JSON.stringify(island)) as Scene, readScene(JSON.parse(JSON.stringify(island)))!];
    for (const scene of copies) {
      const fitted = fitScene(scene, 1280, 720, builtInIsland);
      expect(fitted).toMatchObject({ unit: 7.2, originalCurves: true });
      // On the design canvas k is 1: nothing moves.
      const rounded = JSON.parse(JSON.stringify(fitted.scene, (_, v) => (typeof v === 'number' ? Math.round(v * 1e9) / 1e9 : v)));
      const expected = JSON.parse(JSON.stringify(island, (_, v) => (typeof v === 'number' ? Math.round(v * 1e9) / 1e9 : v)));
      expect(rounded).toEqual(expected);
    }
    const k = (Math.min(2560 * 0.7, 720 * 1.4) * 0.62) / 555.52;
    const wide = fitScene(island, 2560, 720, builtInIsland).scene;
    expect(wide.items[islandIndex - 1]).toBe(island.items[islandIndex - 1]);
    const before = island.items[islandIndex] as SceneGroup;
    const after = wide.items[islandIndex] as SceneGroup;
    const [shadow, underside] = before.items as [Extract<SceneShape, { k: 'ell' }>, Extract<SceneShape, { k: 'path' }>];
    expect(after.items[0]).toMatchObject({ x: shadow.x, ry: shadow.ry, rx: shadow.rx * k });
    expect((after.items[0] as { y: number }).y).toBeCloseTo((shadow.y - 60 / 7.2) * k + 60 / 7.2, 9);
    expect((after.items[1] as typeof underside).pts[2]![0]).toBeCloseTo(underside.pts[2]![0] * k, 9);
    const root = island.items[islandIndex + 1] as SceneGroup;
    const moved = wide.items[islandIndex + 1] as SceneGroup;
    expect(moved.x).toBeCloseTo((1280 + (root.x * 1280 - 640) * k) / 2560, 9);
    expect(moved.y).toBeCloseTo((396 + (root.y * 720 - 396) * k) / 720, 9);
  });

  it('leaves a scene that only resembles the island unfitted', () => {
    const changed = { ...island, items: island.items.slice(1) };
    expect(fitScene(changed, 1280, 720, builtInIsland).originalCurves).toBe(false);
  });
});
