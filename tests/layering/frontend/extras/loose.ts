// A folder without a rank.
import type { Stroke } from '../model/Stroke';

export type Loose = Stroke;
