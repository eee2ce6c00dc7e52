import type { CreationView } from '../contract/CreationView';
import { bends } from './riverLayout';

export type RiverView = CreationView & { bends: typeof bends };
