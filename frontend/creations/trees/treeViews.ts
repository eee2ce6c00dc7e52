import type { ViewFactory } from '../contract/CreationView';
import { OakView } from './OakView';
import type { TreeKind } from './treeScheme';

/** The plain view factories of the trees, by material id. */
export const treeViews: Readonly<Partial<Record<TreeKind, ViewFactory>>> = {
  oak: (stroke) => new OakView(stroke),
};
