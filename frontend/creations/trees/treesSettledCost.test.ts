// @vitest-environment jsdom
import { describeSettledCost } from '../../testSupport/settledCost';
import { treeViews } from './treeViews';

/** Kinds still redrawing a shape every frame, with their Graphics calls a frame. */
const reshaped = { banyan: 75.8 };

describeSettledCost('settled trees', treeViews, reshaped);
