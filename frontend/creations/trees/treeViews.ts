import type { ViewFactory } from '../contract/CreationView';
import { AppleView } from './AppleView';
import { CherryView } from './CherryView';
import { MapleView } from './MapleView';
import { OakView } from './OakView';
import type { TreeKind } from './treeScheme';

/** The plain view factories of the trees, by material id. */
export const treeViews: Readonly<Partial<Record<TreeKind, ViewFactory>>> = {
  oak: (stroke) => new OakView(stroke),
  maple: (stroke) => new MapleView(stroke),
  cherry: (stroke) => new CherryView(stroke),
  apple: (stroke) => new AppleView(stroke),
};
