import type { ViewFactory } from '../contract/CreationView';
import { ClayView } from './ClayView';
import { CrystalsView } from './CrystalsView';
import { DustView } from './DustView';
import { MudView } from './MudView';
import { SandView } from './SandView';
import { SoilView } from './SoilView';

/** The plain view factories of the grounds, woods and stones, by material id. */
export const groundViews = {
  crystals: (stroke) => new CrystalsView(stroke),
  sand: (stroke) => new SandView(stroke),
  soil: (stroke) => new SoilView(stroke),
  clay: (stroke) => new ClayView(stroke),
  mud: (stroke) => new MudView(stroke),
  dust: (stroke) => new DustView(stroke),
} as const satisfies Readonly<Record<string, ViewFactory>>;
