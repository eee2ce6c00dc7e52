// @vitest-environment jsdom
import { describeSettledCost } from '../../testSupport/settledCost';
import { plantViews } from './plantViews';

describeSettledCost('every settled plant', plantViews);
