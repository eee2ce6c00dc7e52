// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { WorldDocument } from '../model/WorldDocument';
import type { CanvasCreations } from './CanvasCreations';
import { PaintingCanvas } from './PaintingCanvas';

/** A canvas that is never started: commands and input run on its document without a renderer. */
function unstartedCanvas(): PaintingCanvas {
  const pen = { seed: () => 1, end: () => undefined, reset: () => undefined };
  const families = { registry: { entries: {} }, createInscriptionPen: () => pen, createInscriptions: () => ({}) } as unknown as CanvasCreations;
  return new PaintingCanvas(document.createElement('div'), families, () => undefined);
}

const press = (x: number, t: number, button = 0) => ({
  pointerId: 1,
  button,
  isPrimary: true,
  clientX: x,
  clientY: 50,
  pressure: 0.5,
  pointerType: 'mouse',
  timeStamp: t,
});

describe('PaintingCanvas brush commands during a press', () => {
  it.each([
    ['a brush size', (c: PaintingCanvas) => c.setBrushSize(2), { brushSize: 2, brushOpacity: 1 }],
    ['an opacity', (c: PaintingCanvas) => c.setBrushOpacity(0.5), { brushSize: 1, brushOpacity: 0.5 }],
  ])('%s the brush takes ends the stroke under way at its own size and opacity', (_name, command, after) => {
    const canvas = unstartedCanvas();
    canvas.setMaterial('pine');
    canvas.input.pointerDown(press(10, 0));
    canvas.input.pointerMove({ ...press(60, 5), button: -1 });
    expect(canvas.engine.active).toBeDefined();
    command(canvas);
    expect(canvas.engine.active).toBeUndefined();
    expect(canvas.engine.strokes).toHaveLength(1);
    const [stroke] = canvas.engine.strokes;
    expect([stroke!.size, stroke!.opacity]).toEqual([undefined, undefined]);
    expect(canvas.input.pressing).toBe(false);
    expect({ brushSize: canvas.tools.brushSize, brushOpacity: canvas.tools.brushOpacity }).toEqual(after);
    // The next press paints with the new setting.
    canvas.input.pointerDown(press(10, 10));
    expect([canvas.engine.active!.size ?? 1, canvas.engine.active!.opacity ?? 1]).toEqual([after.brushSize, after.brushOpacity]);
  });

  it.each([
    ['a size past the range', (c: PaintingCanvas) => c.setBrushSize(9)],
    ['an opacity past the range', (c: PaintingCanvas) => c.setBrushOpacity(2)],
  ])('%s keeps the press under way', (_name, command) => {
    const canvas = unstartedCanvas();
    canvas.setMaterial('pine');
    canvas.input.pointerDown(press(10, 0));
    command(canvas);
    expect(canvas.engine.active).toBeDefined();
    expect(canvas.input.pressing).toBe(true);
  });
});

describe('PaintingCanvas compatibility copy', () => {
  const key = 'vorn.painting.v2';
  const paintOne = (canvas: PaintingCanvas) => {
    canvas.setMaterial('pine');
    canvas.input.pointerDown(press(10, 0));
    canvas.input.pointerMove({ ...press(60, 5), button: -1 });
    canvas.input.pointerUp(press(80, 9));
  };

  afterEach(() => {
    vi.unstubAllGlobals();
    localStorage.clear();
  });

  it('writes the world after every press and leaves a readable copy unloaded', () => {
    const old = new WorldDocument(800, 600);
    old.begin({ material: 'river', x: 1, y: 1, pressure: 0.5, startedAt: 0, seed: 1 });
    old.append(90, 1, 0.5, 30);
    old.end();
    localStorage.setItem(key, JSON.stringify(old.export()));
    const canvas = unstartedCanvas();
    expect(canvas.engine.strokes).toHaveLength(0);
    expect(JSON.parse(localStorage.getItem(key)!).strokes).toHaveLength(1);
    paintOne(canvas);
    const copy = JSON.parse(localStorage.getItem(key)!);
    expect(copy).toEqual(JSON.parse(JSON.stringify(canvas.engine.export())));
    expect(copy.format).toBeUndefined();
    expect(copy.strokes.map((s: { material: string }) => s.material)).toEqual(['pine']);
  });

  it('never overwrites an unreadable copy it could not set aside', () => {
    const items = new Map([[key, 'not a world']]);
    vi.stubGlobal('localStorage', {
      getItem: (k: string) => items.get(k) ?? null,
      setItem: (k: string, v: string) => void items.set(k, v),
      removeItem: () => {
        throw new Error('refused');
      },
    });
    const canvas = unstartedCanvas();
    paintOne(canvas);
    expect(canvas.engine.strokes).toHaveLength(1);
    expect(items.get(key)).toBe('not a world');
  });
});
