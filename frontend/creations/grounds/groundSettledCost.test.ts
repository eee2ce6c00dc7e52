// @vitest-environment jsdom
import type { ViewFactory } from '../contract/CreationView';
import { describeSettledCost } from '../../testSupport/settledCost';
import { groundViews } from './groundViews';

/** Kinds whose settled living touches are still redrawn on their 50 ms step; they join the watch as they are moved onto shapes built once. */
const redrawnTouches = new Set<string>([
  'mud',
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

/** Clay on the watch's damp ground is still drying when the watch begins (8 s x 1.75 from 800 ms after its last point); its edge tests watch it once dry. */
const stillDrying = new Set<string>(['clay']);

describeSettledCost(
  'settled grounds',
  Object.fromEntries(Object.entries(groundViews).filter(([kind]) => !redrawnTouches.has(kind) && !stillDrying.has(kind))) as Record<string, ViewFactory>,
);
