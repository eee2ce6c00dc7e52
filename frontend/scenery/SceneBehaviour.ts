import type { Container } from 'pixi.js';
import type { Environment } from '../creations/contract/CreationView';
import type { Stroke } from '../model/Stroke';
import type { SceneGeometry } from './SceneGeometry';
import type { SceneTarget } from './SceneTarget';

/** The world size and scene unit handed to every behaviour factory. */
export interface SceneMetrics {
  /** World px. */
  readonly width: number;
  readonly height: number;
  /** One scene unit in world px. */
  readonly unit: number;
}

/** A named, self-animating scene part. */
export interface SceneBehaviour {
  /** Placed in the item's layer. */
  readonly node: Container;
  /** Added to the backdrop layer. */
  readonly back?: Container;
  /** Added to the foreground layer. */
  readonly front?: Container;
  targets?(): readonly SceneTarget[];
  answers?(): number;
  /** Frees what the layers' destruction does not: textures and contexts of its own. */
  destroy?(): void;
  /** World time in s; strokes not wholly erased, oldest first, live ones included. */
  update(worldTime: number, reducedMotion: boolean, strokes: readonly Stroke[], env: Environment | undefined): void;
}

export type BehaviourOptions = Readonly<Record<string, number>>;

/** Makes a behaviour; what it draws for the hit tests is noted in `geometry`. */
export type BehaviourFactory = (options: BehaviourOptions, metrics: SceneMetrics, geometry: SceneGeometry) => SceneBehaviour;
