import { effectOf } from './effectNames';
import type { MaterialId } from './materialIds';
import type { Capabilities } from './sessionMessage';
import type { TogetherErrorCode } from './togetherErrors';

/** Why a session's server cannot take a stroke of this material, size and opacity, or none; checked in this order. */
export function strokeRefusal(caps: Capabilities, material: MaterialId, size: number, opacity: number): TogetherErrorCode | undefined {
  if (opacity !== 1 && !caps.brushOpacityVersion) return 'needs-opacity';
  if (size !== 1 && !caps.brushSizeVersion) return 'needs-brush-size';
  if (material === 'colour' && !caps.finishVersion) return 'needs-colours';
  if (effectOf(material) !== undefined && !caps.finishVersion) return 'needs-effects';
  return undefined;
}
