import type { Stroke } from '../../model/Stroke';
import { barkLayout } from './barkLayout';
import { boulderLayout } from './boulderLayout';
import { cliffLayout } from './cliffLayout';
import { ridgeLayout } from './ridgeLayout';
import { hillLayout } from './hillLayout';
import { dunesLayout } from './dunesLayout';
import { slateLayout } from './slateLayout';
import { basaltLayout } from './basaltLayout';
import { obsidianLayout } from './obsidianLayout';
import { quartzLayout } from './quartzLayout';
import { pumiceLayout } from './pumiceLayout';
import { jadeLayout } from './jadeLayout';
import { flintLayout } from './flintLayout';
import { chalkLayout } from './chalkLayout';
import { leavesLayout } from './leavesLayout';
import { petalsLayout } from './petalsLayout';
import { seedsLayout } from './seedsLayout';
import { mushroomsLayout } from './mushroomsLayout';
import { clayLayout } from './clayLayout';
import { crystalsLayout } from './crystalsLayout';
import { driftwoodLayout } from './driftwoodLayout';
import { dustLayout } from './dustLayout';
import { graniteLayout } from './graniteLayout';
import { gravelLayout } from './gravelLayout';
import { limestoneLayout } from './limestoneLayout';
import { logLayout } from './logLayout';
import { marbleLayout } from './marbleLayout';
import { mudLayout } from './mudLayout';
import { pebblesLayout } from './pebblesLayout';
import { planksLayout } from './planksLayout';
import { sandLayout } from './sandLayout';
import { sandstoneLayout } from './sandstoneLayout';
import { soilLayout } from './soilLayout';
import { stoneLayout } from './stoneLayout';
import { stumpLayout } from './stumpLayout';
import { twigsLayout } from './twigsLayout';

/** Every kind's pure layout, by material id, as the views call them. */
export const groundLayouts = {
  crystals: crystalsLayout,
  sand: sandLayout,
  soil: soilLayout,
  clay: clayLayout,
  mud: mudLayout,
  dust: dustLayout,
  log: logLayout,
  stump: stumpLayout,
  driftwood: driftwoodLayout,
  twigs: twigsLayout,
  planks: planksLayout,
  bark: barkLayout,
  stone: stoneLayout,
  pebbles: pebblesLayout,
  gravel: gravelLayout,
  boulder: boulderLayout,
  granite: graniteLayout,
  marble: marbleLayout,
  limestone: limestoneLayout,
  sandstone: sandstoneLayout,
  cliff: cliffLayout,
  ridge: ridgeLayout,
  hill: hillLayout,
  dunes: dunesLayout,
  slate: slateLayout,
  basalt: basaltLayout,
  obsidian: obsidianLayout,
  quartz: quartzLayout,
  pumice: pumiceLayout,
  jade: jadeLayout,
  flint: flintLayout,
  chalk: chalkLayout,
  leaves: leavesLayout,
  petals: petalsLayout,
  seeds: seedsLayout,
  mushrooms: mushroomsLayout,
} as const satisfies Readonly<Record<string, (stroke: Stroke) => { readonly settlesAt: number }>>;
