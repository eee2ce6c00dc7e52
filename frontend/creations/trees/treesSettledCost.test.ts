// @vitest-environment jsdom
import { describeSettledCost } from '../../testSupport/settledCost';
import { treeViews } from './treeViews';

/** Kinds still redrawing a shape every frame, with their Graphics calls a frame. */
const reshaped = { trees: 2, pine: 10.6, birch: 3.5, palm: 9, cedar: 7.3, acacia: 4, redwood: 13, banyan: 75.8 };

describeSettledCost('settled trees', treeViews, reshaped);
