import { translate } from '../i18n/translate';
import { isColourFinish } from '../model/finishIds';
import type { CanvasTools } from './CanvasTools';

/** The drawing surface's accessible label for the current tool, translated. */
export function toolLabel(tools: CanvasTools, moving: boolean, actionOf: (material: string) => string | undefined): string {
  if (moving) return translate('World canvas. Drag left or right to move the view.');
  if (tools.erasing) return translate('World canvas. Drag across objects to erase.');
  if (tools.finishing !== undefined) {
    return isColourFinish(tools.finishing)
      ? translate('Painting canvas. Drag over a creation to recolour it.')
      : translate('Painting canvas. Drag over a creation to give it a finish.');
  }
  const action = tools.material !== undefined ? actionOf(tools.material) : undefined;
  if (action !== undefined) return translate('Painting canvas. Drag to {{action}}.', { action: translate(action) });
  return translate('Painting canvas. Choose a brush from the palette to paint with.');
}
