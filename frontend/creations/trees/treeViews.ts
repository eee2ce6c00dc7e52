import type { ViewFactory } from '../contract/CreationView';
import { BirchView } from './BirchView';
import { OakView } from './OakView';
import { PalmView } from './PalmView';
import { PineView } from './PineView';
import type { TreeKind } from './treeScheme';
import { TreesView } from './TreesView';
import { WillowView } from './WillowView';

/** The plain view factories of the trees, by material id. */
export const treeViews: Readonly<Partial<Record<TreeKind, ViewFactory>>> = {
  trees: (stroke) => new TreesView(stroke),
  oak: (stroke) => new OakView(stroke),
  pine: (stroke) => new PineView(stroke),
  birch: (stroke) => new BirchView(stroke),
  willow: (stroke) => new WillowView(stroke),
  palm: (stroke) => new PalmView(stroke),
};
