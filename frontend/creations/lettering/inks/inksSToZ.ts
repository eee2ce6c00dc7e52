import type { InkStyle } from '../InkStyle';

/** The inks of s, t, u, v, w, x, y, z, by material id. */
export const inksSToZ: Readonly<Partial<Record<'text-s' | 'text-t' | 'text-u' | 'text-v' | 'text-w' | 'text-x' | 'text-y' | 'text-z', InkStyle>>> = {};
