// @vitest-environment jsdom
import { describeSettledCost } from '../../testSupport/settledCost';
import { metalViews } from './metalViews';

describeSettledCost('settled metals', metalViews);
