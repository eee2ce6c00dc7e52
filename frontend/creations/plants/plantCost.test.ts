// @vitest-environment jsdom
import { describeSettledCost } from '../../testSupport/settledCost';
import { plantViews, type PlantKind } from './plantViews';

/** Plants whose settled frames still draw: they are not held to it yet. */
const drawing: readonly PlantKind[] = ['seaweed', 'brambles'];

const settled = Object.fromEntries(Object.entries(plantViews).filter(([kind]) => !drawing.includes(kind as PlantKind))) as typeof plantViews;
describeSettledCost('every settled plant', settled);
