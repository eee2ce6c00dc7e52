import { isColourFinish, isTextureFinish, type FinishId, type SurfaceLayerName } from './finishIds';

/** The surface layer that holds a finish. */
export function finishLayer(finish: FinishId): SurfaceLayerName {
  if (finish === 'erase') return 'erasure';
  if (isColourFinish(finish)) return 'colour';
  if (isTextureFinish(finish)) return 'texture';
  return 'material';
}
