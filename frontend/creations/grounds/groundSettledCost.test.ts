// @vitest-environment jsdom
import type { ViewFactory } from '../contract/CreationView';
import { describeSettledCost } from '../../testSupport/settledCost';
import { groundViews } from './groundViews';

/**
 * Kinds still drying when the watch begins: clay on its damp ground (8 s x 1.75 from 800 ms after the last point);
 * its edge tests watch it once dry. Mud, whose gloss fades over 15 s, is watched fading.
 */
const stillDrying = new Set<string>(['clay']);

describeSettledCost('settled grounds', Object.fromEntries(Object.entries(groundViews).filter(([kind]) => !stillDrying.has(kind))) as Record<string, ViewFactory>);
