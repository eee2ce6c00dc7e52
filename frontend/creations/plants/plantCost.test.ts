// @vitest-environment jsdom
import { describeSettledCost } from '../../testSupport/settledCost';
import { plantViews, type PlantKind } from './plantViews';

/** The plants whose settled frames are drawn without Graphics calls. */
const resting: readonly PlantKind[] = ['vine', 'branch', 'roots', 'ivy', 'grass', 'reeds', 'cacti', 'sprouts', 'lilies'];

describeSettledCost('every settled plant', Object.fromEntries(resting.map((kind) => [kind, plantViews[kind]])) as Pick<typeof plantViews, PlantKind>);
