import type { ViewFactory } from '../contract/CreationView';
import { BarkView } from './BarkView';
import { BoulderView } from './BoulderView';
import { CliffView } from './CliffView';
import { RidgeView } from './RidgeView';
import { HillView } from './HillView';
import { DunesView } from './DunesView';
import { SlateView } from './SlateView';
import { BasaltView } from './BasaltView';
import { ObsidianView } from './ObsidianView';
import { QuartzView } from './QuartzView';
import { PumiceView } from './PumiceView';
import { JadeView } from './JadeView';
import { FlintView } from './FlintView';
import { ChalkView } from './ChalkView';
import { LeavesView } from './LeavesView';
import { PetalsView } from './PetalsView';
import { SeedsView } from './SeedsView';
import { MushroomsView } from './MushroomsView';
import { ClayView } from './ClayView';
import { CrystalsView } from './CrystalsView';
import { DriftwoodView } from './DriftwoodView';
import { DustView } from './DustView';
import { GraniteView } from './GraniteView';
import { GravelView } from './GravelView';
import { LimestoneView } from './LimestoneView';
import { LogView } from './LogView';
import { MarbleView } from './MarbleView';
import { MudView } from './MudView';
import { PebblesView } from './PebblesView';
import { PlanksView } from './PlanksView';
import { SandstoneView } from './SandstoneView';
import { SandView } from './SandView';
import { SoilView } from './SoilView';
import { StoneView } from './StoneView';
import { StumpView } from './StumpView';
import { TwigsView } from './TwigsView';

/** The plain view factories of the grounds, woods and stones, by material id. */
export const groundViews = {
  crystals: (stroke) => new CrystalsView(stroke),
  sand: (stroke) => new SandView(stroke),
  soil: (stroke) => new SoilView(stroke),
  clay: (stroke) => new ClayView(stroke),
  mud: (stroke) => new MudView(stroke),
  dust: (stroke) => new DustView(stroke),
  log: (stroke) => new LogView(stroke),
  stump: (stroke) => new StumpView(stroke),
  driftwood: (stroke) => new DriftwoodView(stroke),
  twigs: (stroke) => new TwigsView(stroke),
  planks: (stroke) => new PlanksView(stroke),
  bark: (stroke) => new BarkView(stroke),
  stone: (stroke) => new StoneView(stroke),
  pebbles: (stroke) => new PebblesView(stroke),
  gravel: (stroke) => new GravelView(stroke),
  boulder: (stroke) => new BoulderView(stroke),
  granite: (stroke) => new GraniteView(stroke),
  marble: (stroke) => new MarbleView(stroke),
  limestone: (stroke) => new LimestoneView(stroke),
  sandstone: (stroke) => new SandstoneView(stroke),
  cliff: (stroke) => new CliffView(stroke),
  ridge: (stroke) => new RidgeView(stroke),
  hill: (stroke) => new HillView(stroke),
  dunes: (stroke) => new DunesView(stroke),
  slate: (stroke) => new SlateView(stroke),
  basalt: (stroke) => new BasaltView(stroke),
  obsidian: (stroke) => new ObsidianView(stroke),
  quartz: (stroke) => new QuartzView(stroke),
  pumice: (stroke) => new PumiceView(stroke),
  jade: (stroke) => new JadeView(stroke),
  flint: (stroke) => new FlintView(stroke),
  chalk: (stroke) => new ChalkView(stroke),
  leaves: (stroke) => new LeavesView(stroke),
  petals: (stroke) => new PetalsView(stroke),
  seeds: (stroke) => new SeedsView(stroke),
  mushrooms: (stroke) => new MushroomsView(stroke),
} as const satisfies Readonly<Record<string, ViewFactory>>;
