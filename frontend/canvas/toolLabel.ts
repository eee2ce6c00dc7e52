import { isColourFinish } from '../model/finishIds';
import type { CanvasTools } from './CanvasTools';

/** An interface text and its values, for the translation to look up. */
export interface LabelText {
  readonly text: string;
  readonly values?: { readonly action: string };
}

/** The drawing surface's accessible label for the current tool. */
export function toolLabel(tools: CanvasTools, moving: boolean, actionOf: (material: string) => string | undefined): LabelText {
  if (moving) return { text: 'World canvas. Drag left or right to move the view.' };
  if (tools.erasing) return { text: 'World canvas. Drag across objects to erase.' };
  if (tools.finishing !== undefined) {
    return isColourFinish(tools.finishing)
      ? { text: 'Painting canvas. Drag over a creation to recolour it.' }
      : { text: 'Painting canvas. Drag over a creation to give it a finish.' };
  }
  const action = tools.material !== undefined ? actionOf(tools.material) : undefined;
  if (action !== undefined) return { text: 'Painting canvas. Drag to {{action}}.', values: { action } };
  return { text: 'Painting canvas. Choose a brush from the palette to paint with.' };
}
