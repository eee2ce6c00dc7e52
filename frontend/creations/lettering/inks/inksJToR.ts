import type { InkStyle } from '../InkStyle';
import { cloudInk } from './cloudInk';
import { electricInk } from './electricInk';
import { glowingTubeInk } from './glowingTubeInk';
import { neonInk } from './neonInk';
import { orbitsInk } from './orbitsInk';
import { pearlInk } from './pearlInk';
import { petalsInk } from './petalsInk';
import { plasmaInk } from './plasmaInk';
import { runeInk } from './runeInk';

/** The inks of j, k, l, m, n, o, p, q, r, by material id. */
export const inksJToR: Readonly<Partial<Record<'text-j' | 'text-k' | 'text-l' | 'text-m' | 'text-n' | 'text-o' | 'text-p' | 'text-q' | 'text-r', InkStyle>>> = {
  'text-j': glowingTubeInk,
  'text-k': electricInk,
  'text-l': plasmaInk,
  'text-m': cloudInk,
  'text-n': neonInk,
  'text-o': orbitsInk,
  'text-p': petalsInk,
  'text-q': pearlInk,
  'text-r': runeInk,
};
