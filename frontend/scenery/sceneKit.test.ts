// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { isDarkSky } from './isDarkSky';
import { glowStops, paintSky } from './paintSky';
import type { Scene } from '../model/Scene';
import { fitScene } from './fitScene';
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
    expect(glowStops(1, 1)).toEqual([[0, 1], [1, 0], [1, 0]]);
  });
});

describe('isDarkSky', () => {
  it.each([
    ['the night preset', skyPresets.night, true],
    ['the island preset', skyPresets.island, false],
    ['a base colour without gradient', { base: '#101010' }, true],
    ['a light base with an empty gradient', { base: '#f0f0f0', gradient: [] }, false],
    ['a gradient whose only stop lies before the middle', { base: '#ffffff', gradient: [[0.2, '#000000']] as const }, true],
    ['an unsorted gradient', { base: '#000000', gradient: [[1, '#ffffff'], [0, '#ffffff']] as const }, false],
    ['two stops at one position', { base: '#ffffff', gradient: [[0.5, '#000000'], [0.5, '#ffffff']] as const }, true],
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
    expect(sceneShapes.line([[0, 0], [1, 1]], '#000', 2, undefined, false)).not.toHaveProperty('curve');
    expect(sceneShapes.glow(0, 0, 1, 1, '1,2,3')).toHaveProperty('a', 1);
    expect(sceneShapes.wake(['fire'], 10, 0.2, 1, false)).toEqual({ kinds: ['fire'], reach: 10, base: 0.2, gain: 1 });
  });

  it('turns design pixels into scene units and outlines into cubic paths', () => {
    const kit = sceneKit(1280, 720);
    expect(kit.u(72)).toBe(10);
    expect(kit.pt(7.2, 14.4)).toEqual([1, 2]);
    expect(kit.outline([0, 0], [['l', [3, 0]], ['q', [3, 3], [0, 3]]])).toEqual([
      [0, 0], [1, 0], [2, 0], [3, 0], [3, 2], [2, 3], [0, 3],
    ]);
    expect(kit.bend([0, 0], [1, 1], [2, 0], 2)).toEqual([[0, 0], [1, 0.5], [2, 0]]);
    expect(kit.rrect(0, 0, 10, 4, 5, '#fff').pts).toHaveLength(25);
    expect(kit.around([sceneShapes.ell(20, 0, 1, 1, '#000')], 72)).toMatchObject([{ x: 10 }]);
  });
});

describe('fitScene', () => {
  const island: Scene = {
    seed: 1,
    sky: { base: '#ffffff' },
    items: [
      { t: 'group', x: 0.5, y: 0.5, items: [] },
      { t: 'group', id: 'island', x: 0.5, y: 0.55, items: [sceneShapes.ell(0, 20, 50, 5, '#000'), sceneShapes.ell(10, 10, 2, 2, '#000')] },
      { t: 'group', x: 0.25, y: 0.3, items: [] },
    ],
  };

  it('uses a unit of min(height, 0.75 width) / 100 for any other scene', () => {
    const fitted = fitScene({ ...island, seed: 2 }, 1000, 900, island);
    expect(fitted).toMatchObject({ unit: 7.5, originalCurves: false });
  });

  it('refits the built-in island and a copy of it read back from a file', () => {
    for (const scene of [island, JSON.parse(JSON.stringify(island)) as Scene]) {
      const fitted = fitScene(scene, 1280, 720, island);
      expect(fitted).toMatchObject({ unit: 7.2, originalCurves: true });
      // On the design canvas k is 1: nothing moves.
      const rounded = JSON.parse(JSON.stringify(fitted.scene, (_, v) => (typeof v === 'number' ? Math.round(v * 1e9) / 1e9 : v)));
      expect(rounded).toEqual(island);
    }
    const k = (Math.min(2560 * 0.7, 720 * 1.4) * 0.62) / 555.52;
    const wide = fitScene(island, 2560, 720, island).scene;
    expect(wide.items[0]).toBe(island.items[0]);
    expect(wide.items[1]).toMatchObject({ x: 0.5, items: [{ x: 0, ry: 5, rx: 50 * k }, { x: 10 * k, rx: 2 * k }] });
    const moved = wide.items[2] as { x: number; y: number };
    expect(moved.x).toBeCloseTo((1280 + (320 - 640) * k) / 2560, 9);
    expect(moved.y).toBeCloseTo((396 + (216 - 396) * k) / 720, 9);
  });
});
