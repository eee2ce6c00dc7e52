import type { ViewFactory } from '../creations/contract/CreationView';

/** "under" creations lie in the rivers layer beneath all others. */
export type MaterialLayer = 'over' | 'under';

export interface MaterialEntry {
  /** Interface text completing "Painting canvas. Drag to {{action}}." */
  readonly action: string;
  /** The status line while a stroke of the material is being painted. */
  readonly status: string;
  /** 24-bit colour of the brush tip and its glow. */
  readonly colour: number;
  readonly layer: MaterialLayer;
  readonly view: ViewFactory;
}
