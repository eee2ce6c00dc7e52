import type { LetterMaterialId } from '../../model/letterMaterials';

export interface LetterStyleName {
  /** English; translated when shown */
  readonly name: string;
  /** English; translated when shown */
  readonly hint: string;
}

/** Each letter brush's lettering style: its name and a one-line hint. */
export const letterStyleNames: Readonly<Record<LetterMaterialId, LetterStyleName>> = {
  'text-a': { name: 'Aurora', hint: 'Slanted flowing script in ribbons of northern light' },
  'text-b': { name: 'Bubble', hint: 'Fat hollow balloon letters that shed floating bubbles' },
  'text-c': { name: 'Circuit', hint: 'Square traces and pads with pulses of power running through' },
  'text-d': { name: 'Digital', hint: 'Blocky pixel letters that switch on cell by cell' },
  'text-e': { name: 'Ember', hint: 'Flame-shaped strokes of glowing coal that throw embers' },
  'text-f': { name: 'Frost', hint: 'Sharp crystalline letters with ice that grows and glints' },
  'text-g': { name: 'Gothic', hint: 'Broad-nib blackletter with diamond serifs and candle glow' },
  'text-h': { name: 'Hologram', hint: 'Wide cut-corner letters with ghosted light, scans and glitches' },
  'text-i': { name: 'Ivy', hint: 'Living vine letters that curl and sprout swaying leaves' },
  'text-j': { name: 'Jelly', hint: 'Plump translucent letters with glowing pulses inside' },
  'text-k': { name: 'Kintsugi', hint: 'Broken porcelain pieces mended with seams of gold' },
  'text-l': { name: 'Lightning', hint: 'Jagged bolt letters that crackle and flash' },
  'text-m': { name: 'Mist', hint: 'Soft vapour letters that breathe, drift and fade back in' },
  'text-n': { name: 'Neon', hint: 'Glass sign tubes with electrodes that hum and flicker' },
  'text-o': { name: 'Orbit', hint: 'Fine ring letters circled by tiny moons' },
  'text-p': { name: 'Petals', hint: 'Letters built from blossom petals that fall in the breeze' },
  'text-q': { name: 'Quicksilver', hint: 'Heavy liquid chrome with beads of mercury rolling along' },
  'text-r': { name: 'Rune', hint: 'Carved angular runes that glow as if woken' },
  'text-s': { name: 'Starlight', hint: 'A constellation of stars joined by thin lines of light' },
  'text-t': { name: 'Tide', hint: 'Wavy water letters with ripples and foam' },
  'text-u': { name: 'Ultraviolet', hint: 'Stencil letters under blacklight, splattered with glowing paint' },
  'text-v': { name: 'Vortex', hint: 'Swirling letters that end in spirals, with light whirling in' },
  'text-w': { name: 'Wisp', hint: 'Letters of dotted light that fade away, with lights drifting near' },
  'text-x': { name: 'X-ray', hint: 'See-through letters with a bright bone and a sweeping scan' },
  'text-y': { name: 'Yarn', hint: 'Thick twisted wool with fuzzy fibres and loose ends' },
  'text-z': { name: 'Zen', hint: 'Brush-painted strokes that swell, taper and bleed ink' },
};
