// @vitest-environment jsdom
import { describeSettledCost } from '../../testSupport/settledCost';
import { plantViews } from './plantViews';

// Seaweed fronds bend in a wave that runs up each frond and ruffle along their edges, so
// every grown frond is still traced again each frame (its calls today, not a goal).
describeSettledCost('every settled plant', plantViews);
