// @vitest-environment jsdom
import { describeSettledCost } from '../../testSupport/settledCost';
import { mineralViews } from './mineralViews';

describeSettledCost('settled minerals', mineralViews);
