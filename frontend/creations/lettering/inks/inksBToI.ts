import type { InkStyle } from '../InkStyle';

/** The inks of b, c, d, e, f, g, h, i, by material id. */
export const inksBToI: Readonly<Partial<Record<'text-b' | 'text-c' | 'text-d' | 'text-e' | 'text-f' | 'text-g' | 'text-h' | 'text-i', InkStyle>>> = {};
