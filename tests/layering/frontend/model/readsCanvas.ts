import type { Stage } from '../canvas/Stage';

export type Held = Stage;
