import type { CreationKind } from '../../model/materialIds';
import type { ViewFactory } from './CreationView';
import type { Glyph } from '../drawing/glyphShapes';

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

/** The palette's brush categories, which list the creation kinds. */
export type BrushCategoryId = 'ground' | 'water' | 'wind' | 'fire' | 'lights' | 'wood' | 'metal' | 'stone' | 'minerals' | 'plants' | 'tree' | 'animals';

/** One place where the palette lists a kind. */
export interface PalettePlace {
  readonly category: BrushCategoryId;
  /** Its position in the category, from 1; the palette lists a category's choices by it. */
  readonly order: number;
  /** The choice's id, unique within the category; the kind's id when left out. */
  readonly id?: string;
  /** English label; the choice's id with a capital first letter when left out. */
  readonly label?: string;
}

/** How the palette shows a kind. */
export interface KindPalette {
  /** Usually one; a kind listed in two categories is traced back to the first in palette order. */
  readonly places: readonly PalettePlace[];
  /** Its line icon in the 32 by 32 unit box. */
  readonly glyph: Glyph;
  /** The glyph's key in the palette's glyph table; the kind's id when left out. */
  readonly glyphKey?: string;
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
  /** Where the palette lists it and its glyph; left out for kinds the palette does not offer. */
  readonly palette?: KindPalette;
  /** The plain view; the registry wraps it for size and opacity. */
  readonly view: ViewFactory;
}

/** A family's kinds, by id. */
export type KindManifest = Readonly<Partial<Record<CreationKind, KindEntry>>>;

/** What the sound engine is handed of every kind: its level and, where written as voices, its figure. */
export type KindSounds = Readonly<Partial<Record<CreationKind, Pick<KindEntry, 'soundLevel' | 'figure'>>>>;
