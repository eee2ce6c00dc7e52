/** The colour brush's colour before the user picks one. */
export const defaultColour = '#5d8fce';

const hexColourPattern = /^#[0-9a-f]{6}$/i;

/** "#" and six hex digits of either case. */
export function isHexColour(value: unknown): value is string {
  return typeof value === 'string' && hexColourPattern.test(value);
}

export interface ColourSwatch {
  readonly name: string;
  readonly value: string;
}

/** The palette's 20 named colours, in order. */
export const colourSwatches: readonly ColourSwatch[] = [
  { name: 'Red', value: '#d95763' },
  { name: 'Orange', value: '#ee9858' },
  { name: 'Yellow', value: '#edcb67' },
  { name: 'Lime', value: '#afc56b' },
  { name: 'Green', value: '#6baa82' },
  { name: 'Teal', value: '#4eaaa4' },
  { name: 'Cyan', value: '#75bfd2' },
  { name: 'Blue', value: '#5d8fce' },
  { name: 'Indigo', value: '#696fc1' },
  { name: 'Violet', value: '#9d7bc7' },
  { name: 'Purple', value: '#b476b9' },
  { name: 'Magenta', value: '#ce74a0' },
  { name: 'Pink', value: '#eca4bb' },
  { name: 'Rose', value: '#c65c79' },
  { name: 'Brown', value: '#996d55' },
  { name: 'Tan', value: '#c5a27d' },
  { name: 'Cream', value: '#eee5c9' },
  { name: 'White', value: '#f4f3ee' },
  { name: 'Grey', value: '#8b9299' },
  { name: 'Black', value: '#151a22' },
];
