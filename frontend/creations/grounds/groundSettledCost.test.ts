// @vitest-environment jsdom
import type { ViewFactory } from '../contract/CreationView';
import { describeSettledCost } from '../../testSupport/settledCost';
import { groundViews } from './groundViews';

/** Kinds whose settled living touches are still redrawn on their 50 ms step; they join the watch as they are moved onto shapes built once. */
const redrawnTouches = new Set<string>([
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

/**
 * Kinds still drying when the watch begins: clay on its damp ground (8 s x 1.75 from 800 ms after the last point)
 * and mud, whose gloss fades over 15 s after it; their edge tests watch them once dry.
 */
const stillDrying = new Set<string>(['clay', 'mud']);

describeSettledCost(
  'settled grounds',
  Object.fromEntries(Object.entries(groundViews).filter(([kind]) => !redrawnTouches.has(kind) && !stillDrying.has(kind))) as Record<string, ViewFactory>,
);
