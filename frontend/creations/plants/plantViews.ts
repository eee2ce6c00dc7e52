import type { ViewFactory } from '../contract/CreationView';
import { BambooView } from './BambooView';
import { BramblesView } from './BramblesView';
import { BranchView } from './BranchView';
import { BushesView } from './BushesView';
import { CactiView } from './CactiView';
import { FernsView } from './FernsView';
import { FlowersView } from './FlowersView';
import { GrassView } from './GrassView';
import { IvyView } from './IvyView';
import { LiliesView } from './LiliesView';
import { MossView } from './MossView';
import { ReedsView } from './ReedsView';
import { RootsView } from './RootsView';
import { RosesView } from './RosesView';
import { SeaweedView } from './SeaweedView';
import { SproutsView } from './SproutsView';
import { SunflowersView } from './SunflowersView';
import { VineView } from './VineView';

export type PlantKind =
  | 'vine'
  | 'flowers'
  | 'branch'
  | 'roots'
  | 'seaweed'
  | 'ivy'
  | 'moss'
  | 'grass'
  | 'reeds'
  | 'cacti'
  | 'bushes'
  | 'sunflowers'
  | 'sprouts'
  | 'bamboo'
  | 'ferns'
  | 'roses'
  | 'lilies'
  | 'brambles';

/** The plain view factories of the plants, by material id. */
export const plantViews: Readonly<Record<PlantKind, ViewFactory>> = {
  vine: (stroke) => new VineView(stroke),
  flowers: (stroke) => new FlowersView(stroke),
  branch: (stroke) => new BranchView(stroke),
  roots: (stroke) => new RootsView(stroke),
  seaweed: (stroke) => new SeaweedView(stroke),
  ivy: (stroke) => new IvyView(stroke),
  moss: (stroke) => new MossView(stroke),
  grass: (stroke) => new GrassView(stroke),
  reeds: (stroke) => new ReedsView(stroke),
  cacti: (stroke) => new CactiView(stroke),
  bushes: (stroke) => new BushesView(stroke),
  sunflowers: (stroke) => new SunflowersView(stroke),
  sprouts: (stroke) => new SproutsView(stroke),
  bamboo: (stroke) => new BambooView(stroke),
  ferns: (stroke) => new FernsView(stroke),
  roses: (stroke) => new RosesView(stroke),
  lilies: (stroke) => new LiliesView(stroke),
  brambles: (stroke) => new BramblesView(stroke),
};
