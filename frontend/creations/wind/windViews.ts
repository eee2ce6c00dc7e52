import type { ViewFactory } from '../contract/CreationView';
import { BreezeView } from './BreezeView';
import { CloudsView } from './CloudsView';
import { GaleView } from './GaleView';
import { GustView } from './GustView';
import { TwisterView } from './TwisterView';
import { WhirlwindView } from './WhirlwindView';

/** The wind views and the clouds, by material id. */
export const windViews: Readonly<Record<'breeze' | 'gust' | 'gale' | 'whirlwind' | 'twister' | 'clouds', ViewFactory>> = {
  breeze: (stroke) => new BreezeView(stroke),
  gust: (stroke) => new GustView(stroke),
  gale: (stroke) => new GaleView(stroke),
  whirlwind: (stroke) => new WhirlwindView(stroke),
  twister: (stroke) => new TwisterView(stroke),
  clouds: (stroke) => new CloudsView(stroke),
};
