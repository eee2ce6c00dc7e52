import { describe, expect, it } from 'vitest';
import { dotFont } from '../../../creations/lettering/dotFont';
import { letterIcons } from './letterIcons';

describe('the letter icons', () => {
  it("draw each brush's capital in its own lettering style", () => {
    const icons = letterIcons();
    // the dot style's D is its font's cells, one square each
    const lit = [...dotFont.D!].filter((c) => c === '#').length;
    expect(icons['text-d'].filter((part) => Array.isArray(part) && part[0] === 'rect')).toHaveLength(lit);
    // the rune style's R is its rune: a stem, and a zigzag of three lines
    const rune = icons['text-r'][0] as [string, { d: string }];
    expect(rune[1].d.match(/[ML]/g)!.join('')).toBe('MLMLLL');
    // a smoothed style's O is a long curve, not a few corners
    const round = icons['text-o'].find((part) => Array.isArray(part) && part[0] === 'path') as [string, { d: string }];
    expect(round[1].d.match(/L/g)!.length).toBeGreaterThan(30);
  });
});
