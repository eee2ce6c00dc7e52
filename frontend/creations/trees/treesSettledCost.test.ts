// @vitest-environment jsdom
import { describeSettledCost } from '../../testSupport/settledCost';
import { treeViews } from './treeViews';

describeSettledCost('settled trees', treeViews);
