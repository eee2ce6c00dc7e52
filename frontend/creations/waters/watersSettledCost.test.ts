// @vitest-environment jsdom
import { describeSettledCost } from '../../testSupport/settledCost';
import { movingWaterViews } from './movingWaterViews';
import { waterBodyViews } from './waterBodyViews';

describeSettledCost('every settled water body', waterBodyViews);

/**
 * The shapes that truly change every frame, with the calls a frame they make
 * on the test stroke: the ocean's heaving sea bands (a clear, five fills and
 * two edges), the mist's swirls turning inside their flattened spiral, the
 * ripples' echoes spreading with a line that thins as they grow, and the
 * waves' crests curling and spilling (a clear and up to seventeen a crest).
 */
const reshaped = { ocean: 8, waves: 18 } as const;

describeSettledCost('every settled falling, rising and rolling water', movingWaterViews, reshaped);
