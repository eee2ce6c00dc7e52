import type { Container } from 'pixi.js';
import { drawShapes } from '../drawShapes';
import type { SceneShape } from '../../model/Scene';

/** Replaces what `holder` shows with the shapes; `holder` itself keeps its identity. */
export function redrawShapes(holder: Container, shapes: readonly SceneShape[]): void {
  for (const child of holder.removeChildren()) child.destroy({ children: true });
  drawShapes(holder, shapes);
}
