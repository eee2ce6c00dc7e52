import type { ViewFactory } from '../contract/CreationView';
import { IceView } from './IceView';
import { LakeView } from './LakeView';
import { MoonwaterView } from './MoonwaterView';
import { PondView } from './PondView';
import { RiverView } from './RiverView';
import { SpringView } from './SpringView';
import { StreamView } from './StreamView';

/** The plain view factories of the water bodies, by material id. */
export const waterBodyViews: Readonly<Record<'river' | 'stream' | 'spring' | 'lake' | 'pond' | 'ice' | 'moonwater', ViewFactory>> = {
  river: (stroke) => new RiverView(stroke),
  stream: (stroke) => new StreamView(stroke),
  spring: (stroke) => new SpringView(stroke),
  lake: (stroke) => new LakeView(stroke),
  pond: (stroke) => new PondView(stroke),
  ice: (stroke) => new IceView(stroke),
  moonwater: (stroke) => new MoonwaterView(stroke),
};
