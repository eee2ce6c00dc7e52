import type { CreationKind } from '../../model/materialIds';
import type { ViewFactory } from './CreationView';

/** "under" creations lie in the rivers layer beneath all others. */
export type MaterialLayer = 'over' | 'under';

/** One voice of a kind's birth figure, in the order it plays. */
export type FigureVoice = 'pad' | 'bell' | 'glide' | 'whoosh' | 'burst' | `${'harp' | 'wood' | 'glass'} ${'run' | 'pluck'}`;

/** A birth figure written as voices around a degree of the world's scale. */
export interface KindFigure {
  /** The degree the voices sit around (-9 to 16). */
  readonly centre: number;
  readonly voices: readonly FigureVoice[];
}

/** Everything that is one creation kind's own, kept in its family. */
export interface KindEntry {
  /** Interface text completing "Painting canvas. Drag to {{action}}." (English; translated on show) */
  readonly action: string;
  /** The status line while a stroke of the kind is being painted (English) */
  readonly status: string;
  /** 24-bit colour of the brush tip and its glow */
  readonly colour: number;
  readonly layer: MaterialLayer;
  /** Loudness of its birth figure, 0 to 1 */
  readonly soundLevel: number;
  /** Its birth figure as voices; left out where the sound engine tells the figure note by note. */
  readonly figure?: KindFigure;
  /** The plain view; the registry wraps it for size and opacity. */
  readonly view: ViewFactory;
}

/** A family's kinds, by id. */
export type KindManifest = Readonly<Partial<Record<CreationKind, KindEntry>>>;

/** What the sound engine is handed of every kind: its level and, where written as voices, its figure. */
export type KindSounds = Readonly<Partial<Record<CreationKind, Pick<KindEntry, 'soundLevel' | 'figure'>>>>;
