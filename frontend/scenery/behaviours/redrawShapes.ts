import type { Container } from 'pixi.js';
import { drawShapes } from '../drawShapes';
import type { SceneShape } from '../../model/Scene';
import type { SceneGeometry } from '../SceneGeometry';

/** Replaces what `holder` shows with the shapes, noted in `geometry`; `holder` itself keeps its identity. */
export function redrawShapes(geometry: SceneGeometry, holder: Container, shapes: readonly SceneShape[]): void {
  for (const child of holder.removeChildren()) child.destroy({ children: true });
  drawShapes(geometry, holder, shapes);
}
