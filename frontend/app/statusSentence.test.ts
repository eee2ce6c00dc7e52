import { describe, expect, it } from 'vitest';
import type { CanvasState } from '../canvas/CanvasState';
import { initialCanvasState } from './initialCanvasState';
import { statusSentence } from './statusSentence';

const ready = (changes: Partial<CanvasState>, more: { ready?: boolean; failed?: boolean } = {}) =>
  statusSentence({
    state: { ...initialCanvasState, ...changes },
    ready: more.ready ?? true,
    failed: more.failed ?? false,
    materialStatus: (m) => (m === 'river' ? 'Water is flowing' : 'Painting'),
  });

describe('status line', () => {
  it.each([
    ['failed', ready({}, { failed: true, ready: false }), '  Canvas unavailable'],
    ['preparing', ready({}, { ready: false }), '  Preparing canvas'],
    ['empty', ready({}), '  Canvas ready. Choose something from the palette to paint with.'],
    ['one unsaved stroke', ready({ count: 1, dirty: true }), '  1 brush stroke, not saved to a file'],
    ['saved strokes', ready({ count: 3 }), '  3 brush strokes, saved to a file'],
    ['erasing', ready({ erasing: true, drawing: true }), '  Erasing'],
    ['eraser ready', ready({ erasing: true, count: 2 }), '  Eraser ready. Drag across objects to erase.'],
    ['painting a river', ready({ drawing: true, material: 'river', count: 1 }), '  Water is flowing'],
    ['moving', ready({ moving: true, paused: true }), 'World paused while moving the view.  Move ready. Drag left or right to bring offscreen artwork into view.'],
    ['paused', ready({ paused: true }), 'World paused. Editing is available. Resume from Edit when ready.  Canvas ready. Choose something from the palette to paint with.'],
  ])('says the %s sentence', (_name, sentence, expected) => {
    expect(sentence).toBe(expected);
  });
});
