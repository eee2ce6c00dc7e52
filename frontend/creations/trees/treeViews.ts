import type { ViewFactory } from '../contract/CreationView';
import { AcaciaView } from './AcaciaView';
import { AppleView } from './AppleView';
import { BanyanView } from './BanyanView';
import { BaobabView } from './BaobabView';
import { CedarView } from './CedarView';
import { CherryView } from './CherryView';
import { MapleView } from './MapleView';
import { OakView } from './OakView';
import { RedwoodView } from './RedwoodView';
import type { TreeKind } from './treeScheme';

/** The plain view factories of the trees, by material id. */
export const treeViews: Readonly<Partial<Record<TreeKind, ViewFactory>>> = {
  oak: (stroke) => new OakView(stroke),
  maple: (stroke) => new MapleView(stroke),
  cherry: (stroke) => new CherryView(stroke),
  apple: (stroke) => new AppleView(stroke),
  cedar: (stroke) => new CedarView(stroke),
  baobab: (stroke) => new BaobabView(stroke),
  acacia: (stroke) => new AcaciaView(stroke),
  redwood: (stroke) => new RedwoodView(stroke),
  banyan: (stroke) => new BanyanView(stroke),
};
