import type { InkStyle } from '../InkStyle';

/** The inks of j, k, l, m, n, o, p, q, r, by material id. */
export const inksJToR: Readonly<Partial<Record<'text-j' | 'text-k' | 'text-l' | 'text-m' | 'text-n' | 'text-o' | 'text-p' | 'text-q' | 'text-r', InkStyle>>> = {};
