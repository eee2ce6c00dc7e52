import type { CreationView } from '../creations/contract/CreationView';
import type { RiverView } from '../creations/waters/RiverView';

export type Stage = CreationView | RiverView;
