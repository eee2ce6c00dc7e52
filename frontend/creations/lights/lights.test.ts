// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import type { Stroke } from '../../model/Stroke';
import { describeFamily, type KindLayout } from '../../testSupport/familyTableTests';
import { lightKinds, lightTable } from './lightScheme';
import { lightViews } from './lightViews';
import { bulbLayout } from './bulbLayout';
import { chandelierLayout } from './chandelierLayout';
import { flashLayout } from './flashLayout';
import { lampLayout } from './lampLayout';
import { oillampLayout } from './oillampLayout';
import { spotLayout } from './spotLayout';
import { torchLayout } from './torchLayout';
import { beaconLayout } from './beaconLayout';
import { candelabraLayout } from './candelabraLayout';
import { glowstickLayout } from './glowstickLayout';
import { moonbeamLayout } from './moonbeamLayout';
import { neonLayout } from './neonLayout';
import { streetlampLayout } from './streetlampLayout';
import { strobeLayout } from './strobeLayout';
import { sunbeamLayout } from './sunbeamLayout';

type Kind = keyof typeof lightViews;

const fixturesOf = (layout: (s: Stroke) => readonly unknown[]): KindLayout => ({ layout, items: layout });

/** Each kind's layout and the items of it that keep their place as the stroke grows. */
export const lightLayouts: Record<Kind, KindLayout> = {
  torch: fixturesOf(torchLayout),
  lamp: fixturesOf(lampLayout),
  oillamp: fixturesOf(oillampLayout),
  bulb: { layout: bulbLayout, items: (s) => bulbLayout(s).bulbs },
  flash: fixturesOf(flashLayout),
  spot: { layout: spotLayout, items: (s) => spotLayout(s).spots },
  // the items near the arm's end may shift as the arm grows; the first ones stay
  chandelier: { layout: chandelierLayout, items: (s) => chandelierLayout(s).candles.slice(0, 2) },
  candelabra: fixturesOf(candelabraLayout),
  neon: { layout: neonLayout, items: (s) => neonLayout(s).tube.slice(0, -12) },
  streetlamp: { layout: streetlampLayout, items: (s) => streetlampLayout(s).posts },
  beacon: { layout: beaconLayout, items: (s) => beaconLayout(s).towers },
  sunbeam: { layout: sunbeamLayout, items: (s) => sunbeamLayout(s).shafts },
  moonbeam: { layout: moonbeamLayout, items: (s) => moonbeamLayout(s).columns },
  glowstick: fixturesOf(glowstickLayout),
  strobe: fixturesOf(strobeLayout),
};

describeFamily('every light', lightViews, lightLayouts);

describe('the light family table', () => {
  it('has a row for all fifteen kinds, each with its layers', () => {
    expect(Object.keys(lightTable).sort()).toEqual([...lightKinds].sort());
    expect(lightKinds).toHaveLength(15);
    for (const kind of lightKinds) expect(lightTable[kind].layers.length).toBeGreaterThan(1);
  });

  it('serves only kinds of the table', () => {
    for (const kind of Object.keys(lightViews)) expect(lightKinds).toContain(kind);
  });
});
