import type { Stroke } from '../../model/Stroke';

export interface CreationView {
  readonly stroke: Stroke;
}
