import type { ViewFactory } from '../contract/CreationView';
import { AcaciaView } from './AcaciaView';
import { AppleView } from './AppleView';
import { BanyanView } from './BanyanView';
import { BaobabView } from './BaobabView';
import { BirchView } from './BirchView';
import { CedarView } from './CedarView';
import { CherryView } from './CherryView';
import { MapleView } from './MapleView';
import { OakView } from './OakView';
import { PalmView } from './PalmView';
import { PineView } from './PineView';
import { RedwoodView } from './RedwoodView';
import type { TreeKind } from './treeScheme';
import { TreesView } from './TreesView';
import { WillowView } from './WillowView';

/** The plain view factories of the trees, by material id. */
export const treeViews: Readonly<Record<TreeKind, ViewFactory>> = {
  trees: (stroke) => new TreesView(stroke),
  oak: (stroke) => new OakView(stroke),
  pine: (stroke) => new PineView(stroke),
  birch: (stroke) => new BirchView(stroke),
  willow: (stroke) => new WillowView(stroke),
  palm: (stroke) => new PalmView(stroke),
  maple: (stroke) => new MapleView(stroke),
  cherry: (stroke) => new CherryView(stroke),
  apple: (stroke) => new AppleView(stroke),
  cedar: (stroke) => new CedarView(stroke),
  baobab: (stroke) => new BaobabView(stroke),
  acacia: (stroke) => new AcaciaView(stroke),
  redwood: (stroke) => new RedwoodView(stroke),
  banyan: (stroke) => new BanyanView(stroke),
};
