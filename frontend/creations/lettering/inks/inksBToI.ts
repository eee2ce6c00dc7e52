import type { InkStyle } from '../InkStyle';
import { bubbleInk } from './bubbleInk';
import { calligraphyInk } from './calligraphyInk';
import { circuitInk } from './circuitInk';
import { dotDisplayInk } from './dotDisplayInk';
import { fireInk } from './fireInk';
import { hologramInk } from './hologramInk';
import { iceInk } from './iceInk';
import { vineInk } from './vineInk';

/** The inks of b, c, d, e, f, g, h, i, by material id. */
export const inksBToI: Readonly<Partial<Record<'text-b' | 'text-c' | 'text-d' | 'text-e' | 'text-f' | 'text-g' | 'text-h' | 'text-i', InkStyle>>> = {
  'text-b': bubbleInk,
  'text-c': circuitInk,
  'text-d': dotDisplayInk,
  'text-e': fireInk,
  'text-f': iceInk,
  'text-g': calligraphyInk,
  'text-h': hologramInk,
  'text-i': vineInk,
};
