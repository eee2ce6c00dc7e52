// @vitest-environment jsdom
import { describeSettledCost } from '../../testSupport/settledCost';
import { lightViews } from './lightViews';

describeSettledCost('settled lights', lightViews);
