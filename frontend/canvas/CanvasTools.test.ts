import { describe, expect, it } from 'vitest';
import { CanvasTools } from './CanvasTools';
import { toolLabel } from './toolLabel';

describe('tools', () => {
  it('remembers sizes per tool: gold at 2, then pine shows 1, back to gold shows 2', () => {
    const tools = new CanvasTools();
    tools.chooseFinish('gold');
    expect(tools.setBrushSize(2, false)).toBe(true);
    tools.chooseMaterial('pine');
    expect(tools.brushSize).toBe(1);
    tools.chooseFinish('gold');
    expect(tools.brushSize).toBe(2);
    tools.chooseEraser();
    expect(tools.sizeKey).toBe('erase');
  });

  it.each([
    ['a size past the limit', 4.01],
    ['a size under the minimum', 0.2],
    ['not a number', '2'],
  ])('refuses %s', (_name, size) => {
    const tools = new CanvasTools();
    tools.chooseMaterial('river');
    expect(tools.setBrushSize(size, false)).toBe(false);
    expect(tools.brushSize).toBe(1);
  });

  it('sets no size in Move view or without a tool', () => {
    const tools = new CanvasTools();
    expect(tools.setBrushSize(2, false)).toBe(false);
    tools.chooseMaterial('river');
    expect(tools.setBrushSize(2, true)).toBe(false);
  });

  it('keeps opacity for materials that allow it, not for winds, the eraser or a finish', () => {
    const tools = new CanvasTools();
    tools.chooseMaterial('gale');
    expect(tools.setBrushOpacity(0.5, false)).toBe(false);
    tools.chooseMaterial('river');
    expect(tools.setBrushOpacity(0.5, false)).toBe(true);
    expect(tools.brushOpacity).toBe(0.5);
    tools.chooseEraser();
    expect(tools.setBrushOpacity(0.2, false)).toBe(false);
    tools.chooseFinish('gold');
    expect(tools.setBrushOpacity(0.2, false)).toBe(false);
    tools.chooseMaterial('river');
    expect(tools.brushOpacity).toBe(0.5);
  });

  it('a colour finish takes over colour, style and recolour mode; the brush stays chosen', () => {
    const tools = new CanvasTools();
    tools.chooseMaterial('river');
    tools.chooseFinish('colour-112233-glossy');
    expect([tools.colour, tools.paintStyle, tools.colourMode, tools.material]).toEqual(['#112233', 'glossy', 'recolour', 'river']);
    expect(tools.shownColour(false)).toBe('#112233');
    expect(tools.shownColour(true)).toBeUndefined();
  });

  it('setColour refuses a bad colour or style and changes nothing', () => {
    const tools = new CanvasTools();
    tools.chooseMaterial('river');
    expect(tools.setColour('#12345', 'paint', 'matte')).toBe(false);
    expect(tools.setColour('#123456', 'paint', 'shiny')).toBe(false);
    expect([tools.material, tools.colour]).toEqual(['river', '#5d8fce']);
    expect(tools.setColour('#ABCDEF', 'paint', 'pastel')).toBe(true);
    expect([tools.material, tools.colour, tools.shownColour(false)]).toEqual(['colour', '#abcdef', '#abcdef']);
    expect(tools.setColour('#ABCDEF', 'recolour', 'pastel')).toBe(true);
    expect(tools.finishing).toBe('colour-abcdef-pastel');
  });

  it('zooms within the steps and resets to 1', () => {
    const tools = new CanvasTools();
    for (let i = 0; i < 6; i += 1) tools.zoomBy(1);
    expect(tools.zoom).toBe(3);
    expect(tools.zoomBy(1)).toBe(false);
    expect(tools.resetZoom()).toBe(true);
    expect(tools.zoom).toBe(1);
  });
});

describe('tool labels', () => {
  const action = (m: string) => (m === 'river' ? 'paint a river' : undefined);
  it.each([
    ['Move view', (t: CanvasTools) => t.chooseMaterial('river'), true, 'World canvas. Drag left or right to move the view.'],
    ['the eraser', (t: CanvasTools) => t.chooseEraser(), false, 'World canvas. Drag across objects to erase.'],
    ['a colour finish', (t: CanvasTools) => t.chooseFinish('colour-aabbcc'), false, 'Painting canvas. Drag over a creation to recolour it.'],
    ['another finish', (t: CanvasTools) => t.chooseFinish('gold'), false, 'Painting canvas. Drag over a creation to give it a finish.'],
    ['a brush', (t: CanvasTools) => t.chooseMaterial('river'), false, 'Painting canvas. Drag to {{action}}.'],
    ['nothing', () => undefined, false, 'Painting canvas. Choose a brush from the palette to paint with.'],
  ])('%s', (_name, set, moving, text) => {
    const tools = new CanvasTools();
    set(tools);
    expect(toolLabel(tools, moving, action)).toBe(text.replace('{{action}}', 'paint a river'));
  });

  it('reads as nothing chosen for a brush without an action', () => {
    const tools = new CanvasTools();
    tools.chooseMaterial('pine');
    expect(toolLabel(tools, false, action)).toBe('Painting canvas. Choose a brush from the palette to paint with.');
  });
});
