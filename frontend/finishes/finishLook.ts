import { finishColour, isColourFinish, isMaterialFinish, isTextureFinish, type FinishId } from '../model/finishIds';
import { defineLook, type FinishLook } from './LookRecipe';
import { materialLooks, textureLooks } from './finishLooks';

const eraseLook = defineLook(0xe8e0d6, { opacity: 0, shade: 0 });
/** A finish id outside every table keeps the creation as it is. */
const plainLook = defineLook(0xe8d9a8, {});

function scaled(colour: number, factor: number): number {
  const r = Math.round(((colour >> 16) & 0xff) * factor);
  const g = Math.round(((colour >> 8) & 0xff) * factor);
  const b = Math.round((colour & 0xff) * factor);
  return (r << 16) | (g << 8) | b;
}

/** The look of a finish; a colour finish ramps through its colour whatever its paint style. */
export function finishLook(finish: FinishId): FinishLook {
  if (finish === 'erase') return eraseLook;
  if (isColourFinish(finish)) {
    const c = Number.parseInt(finishColour(finish).slice(1), 16);
    return defineLook(c, { ramp: [scaled(c, 0.25), scaled(c, 0.7), c, 0xffffff], shade: 0 });
  }
  if (isTextureFinish(finish)) return textureLooks[finish];
  if (isMaterialFinish(finish)) return materialLooks[finish];
  return plainLook;
}
