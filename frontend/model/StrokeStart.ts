import type { MaterialId } from './materialIds';
import type { PaintStyle } from './paintStyles';

/** What the local painter's new stroke starts from. */
export interface StrokeStart {
  readonly material: MaterialId;
  /** the first point, world px */
  readonly x: number;
  readonly y: number;
  /** 0-1 */
  readonly pressure: number;
  /** page clock, ms */
  readonly startedAt: number;
  /** an integer 0-4294967295; a random one when absent or out of range */
  readonly seed?: number | undefined;
  /** #rrggbb, for colour strokes only; the default colour when absent */
  readonly colour?: string | undefined;
  /** matte when absent */
  readonly paintStyle?: PaintStyle | undefined;
  /** brush size factor; 1 when absent */
  readonly size?: number | undefined;
  /** 0-1; 1 when absent, and for materials without opacity */
  readonly opacity?: number | undefined;
}
