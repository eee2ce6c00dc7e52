// @vitest-environment jsdom
import type { ViewFactory } from '../contract/CreationView';
import { describeSettledCost } from '../../testSupport/settledCost';
import { groundViews } from './groundViews';

/** Kinds whose settled living touches are still redrawn on their 50 ms step; they join the watch as they are moved onto shapes built once. */
const redrawnTouches = new Set<string>([
  'soil',
  'clay',
  'mud',
  'bark',
  'stone',
  'pebbles',
  'gravel',
  'boulder',
  'granite',
  'marble',
  'limestone',
  'sandstone',
  'slate',
  'basalt',
  'obsidian',
  'quartz',
  'jade',
  'flint',
  'chalk',
]);

describeSettledCost('settled grounds', Object.fromEntries(Object.entries(groundViews).filter(([kind]) => !redrawnTouches.has(kind))) as Record<string, ViewFactory>);
