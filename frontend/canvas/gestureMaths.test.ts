import { describe, expect, it } from 'vitest';
import { gestureCaps } from './gestureCaps';
import { historyKey } from './historyKey';
import { discOutside, finishProbes, paintDab, sameDab, touchesBetween, touchRadius } from './paintDab';
import { WheelZoom } from './WheelZoom';
import { stepZoom, zoomFactor } from './zoomSteps';

const identity = { a: 1, b: 0, c: 0, d: 1 };

describe('dabs', () => {
  it('has a 12 px radius at size 1, pressure 0.5 and zoom 1, scaling with each', () => {
    expect(touchRadius(1, 0.5, 1)).toBe(12);
    expect(touchRadius(2, 1, 1.5)).toBeCloseTo(12 * 2 * 1.5 * 1.5);
  });

  it('places a dab in fractions of the local box, with radii through the inverse transform', () => {
    const dab = paintDab(60, 30, { x: 10, y: 10, width: 100, height: 40 }, { a: 0.5, b: 0, c: 0, d: 2 }, 12);
    expect(dab).toEqual({ x: 0.5, y: 0.5, rx: 0.06, ry: 0.6 });
  });

  it.each([
    ['an empty box', { x: 0, y: 0, width: 0, height: 10 }, identity, 12],
    ['a zero radius', { x: 0, y: 0, width: 10, height: 10 }, identity, 0],
    ['a collapsed transform', { x: 0, y: 0, width: 10, height: 10 }, { a: 0, b: 0, c: 0, d: 1 }, 12],
  ])('drops a dab on %s', (_name, box, inverse, r) => {
    expect(paintDab(5, 5, box, inverse, r)).toBeUndefined();
  });

  it('limits far-off centres and huge radii to 1024 box sizes', () => {
    const dab = paintDab(1e9, -1e9, { x: 0, y: 0, width: 1, height: 1 }, identity, 1e9)!;
    expect(dab).toEqual({ x: 1024, y: -1024, rx: 1024, ry: 1024 });
  });

  it('recognises a repeat of the last dab', () => {
    const dab = { x: 0.1, y: 0.2, rx: 0.3, ry: 0.4 };
    expect(sameDab(undefined, dab)).toBe(false);
    expect(sameDab({ ...dab }, dab)).toBe(true);
    expect(sameDab({ ...dab, ry: 0.5 }, dab)).toBe(false);
  });

  it('takes touches no more than 3 world px apart, ending on the sample', () => {
    const last = { x: 0, y: 0, sx: 0, sy: 0, pressure: 0 };
    const touches = touchesBetween(last, { x: 10, y: 0, sx: 20, sy: 0, pressure: 1 });
    expect(touches).toHaveLength(4);
    expect(touches[3]).toEqual({ x: 10, y: 0, sx: 20, sy: 0, pressure: 1 });
    expect(touchesBetween(last, last)).toHaveLength(1);
  });

  it('probes a finish at the centre and 12 rim points 30 degrees apart', () => {
    const probes = finishProbes(10, 10, 5);
    expect(probes).toHaveLength(13);
    expect(probes[1]).toEqual({ x: 15, y: 10 });
    expect(probes[4]!.y).toBeCloseTo(15);
  });

  it('tells a disc wholly outside a rectangle', () => {
    const box = { x: 0, y: 0, width: 10, height: 10 };
    expect(discOutside(-5, 5, 4, box)).toBe(true);
    expect(discOutside(-5, 5, 6, box)).toBe(false);
  });

  it('caps the eraser at 4096 targets each and a finish at 200 strokes and 50 parts', () => {
    expect(gestureCaps(true)).toEqual({ strokes: 4096, scene: 4096 });
    expect(gestureCaps(false)).toEqual({ strokes: 200, scene: 50 });
  });
});

describe('history keys', () => {
  const key = (k: string, mods: Partial<{ ctrlKey: boolean; metaKey: boolean; altKey: boolean; shiftKey: boolean }> = {}) => ({
    key: k,
    ctrlKey: false,
    metaKey: false,
    altKey: false,
    shiftKey: false,
    ...mods,
  });
  it.each([
    ['Ctrl+Z', key('z', { ctrlKey: true }), undefined, 'undo'],
    ['Cmd+Z', key('Z', { metaKey: true }), undefined, 'undo'],
    ['Ctrl+Shift+Z', key('Z', { ctrlKey: true, shiftKey: true }), undefined, 'redo'],
    ['Ctrl+Y', key('y', { ctrlKey: true }), undefined, 'redo'],
    ['Ctrl+Alt+Z', key('z', { ctrlKey: true, altKey: true }), undefined, undefined],
    ['plain Z', key('z'), undefined, undefined],
    ['Ctrl+Z in a text input', key('z', { ctrlKey: true }), { tagName: 'INPUT' }, undefined],
    ['Ctrl+Z in a text area', key('z', { ctrlKey: true }), { tagName: 'TEXTAREA' }, undefined],
    ['Ctrl+Z in an editable element', key('z', { ctrlKey: true }), { tagName: 'DIV', isContentEditable: true }, undefined],
    ['Ctrl+X', key('x', { ctrlKey: true }), undefined, undefined],
  ])('%s', (_name, event, focused, expected) => {
    expect(historyKey(event, focused)).toBe(expected);
  });
});

describe('wheel zoom', () => {
  it('takes one step for a burst of small events in one direction within 80 ms', () => {
    const wheel = new WheelZoom();
    const steps = Array.from({ length: 20 }, (_, i) => wheel.step(-2, 1000 + i * 3));
    expect(steps.filter((s) => s !== 0)).toEqual([1]);
  });

  it('steps again after 80 ms, at once the other way, and ignores no vertical movement', () => {
    const wheel = new WheelZoom();
    expect(wheel.step(5, 0)).toBe(-1);
    expect(wheel.step(-5, 10)).toBe(1);
    expect(wheel.step(-5, 50)).toBe(0);
    expect(wheel.step(-5, 90)).toBe(1);
    expect(wheel.step(0, 500)).toBe(0);
  });
});

describe('zoom steps', () => {
  it('stops at 3 after six steps in and at 0.75 going out', () => {
    let step = 1;
    for (let i = 0; i < 6; i += 1) step = stepZoom(step, 1);
    expect(zoomFactor(step)).toBe(3);
    for (let i = 0; i < 9; i += 1) step = stepZoom(step, -1);
    expect(zoomFactor(step)).toBe(0.75);
  });
});
