import type { InkStyle } from '../InkStyle';
import { blueprintInk } from './blueprintInk';
import { candyInk } from './candyInk';
import { constellationInk } from './constellationInk';
import { fireflyInk } from './fireflyInk';
import { galaxyInk } from './galaxyInk';
import { inkBrushInk } from './inkBrushInk';
import { waterInk } from './waterInk';
import { yarnInk } from './yarnInk';

/** The inks of s, t, u, v, w, x, y, z, by material id. */
export const inksSToZ: Readonly<Partial<Record<'text-s' | 'text-t' | 'text-u' | 'text-v' | 'text-w' | 'text-x' | 'text-y' | 'text-z', InkStyle>>> = {
  'text-s': constellationInk,
  'text-t': waterInk,
  'text-u': candyInk,
  'text-v': galaxyInk,
  'text-w': fireflyInk,
  'text-x': blueprintInk,
  'text-y': yarnInk,
  'text-z': inkBrushInk,
};
