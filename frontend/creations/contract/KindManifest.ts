import type { CreationKind } from '../../model/materialIds';
import type { ViewFactory } from './CreationView';

/** "under" creations lie in the rivers layer beneath all others. */
export type MaterialLayer = 'over' | 'under';

/** Everything that is one creation kind's own, kept in its family. */
export interface KindEntry {
  /** Interface text completing "Painting canvas. Drag to {{action}}." (English; translated on show) */
  readonly action: string;
  /** The status line while a stroke of the kind is being painted (English) */
  readonly status: string;
  /** 24-bit colour of the brush tip and its glow */
  readonly colour: number;
  readonly layer: MaterialLayer;
  /** The plain view; the registry wraps it for size and opacity. */
  readonly view: ViewFactory;
}

/** A family's kinds, by id. */
export type KindManifest = Readonly<Partial<Record<CreationKind, KindEntry>>>;
