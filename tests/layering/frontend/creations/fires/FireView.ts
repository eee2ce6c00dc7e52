import type { Stage } from '../../canvas/Stage';
import { bends } from '../waters/riverLayout';

export type FireView = Stage & { bends: typeof bends };
