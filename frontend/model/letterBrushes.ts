import type { LetterMaterialId } from './letterMaterials';

export interface LetterBrush {
  readonly id: LetterMaterialId;
  /** the capital letter */
  readonly label: string;
  /** 24-bit colour of the palette swatch and the tip glow */
  readonly colour: number;
}

const colours = [
  0x45c9a4, 0x7ec8e8, 0x35d08a, 0x4a7cf0, 0xf08c2e, 0x8ccdf0, 0x8a5ac8, 0x35d2e8, 0x4a9a4a, 0x38c8c0, 0xd9a93a, 0x9a7cf0, 0x93a8c8, 0xff4fa8, 0x6a6ee0, 0xf09ab8, 0xaab6c8,
  0xe0a030, 0xf0c850, 0x2a86d8, 0xa050f0, 0x7a5ad8, 0x8ed07a, 0x4ab4f0, 0xe0654a, 0x6a7080,
];

/** The 26 lettering brushes, A to Z. */
export const letterBrushes: readonly LetterBrush[] = colours.map((colour, i) => {
  const letter = String.fromCharCode(97 + i);
  return { id: `text-${letter}` as LetterMaterialId, label: letter.toUpperCase(), colour };
});
