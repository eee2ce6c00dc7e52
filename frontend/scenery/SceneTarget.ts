import type { Container } from 'pixi.js';

/** A scene part that the finish and eraser brushes reach, by its identifier. */
export interface SceneTarget {
  readonly id: string;
  readonly node: Container;
}
