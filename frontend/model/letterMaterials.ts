const letters = 'abcdefghijklmnopqrstuvwxyz'.split('');

type Letter = 'a' | 'b' | 'c' | 'd' | 'e' | 'f' | 'g' | 'h' | 'i' | 'j' | 'k' | 'l' | 'm' | 'n' | 'o' | 'p' | 'q' | 'r' | 's' | 't' | 'u' | 'v' | 'w' | 'x' | 'y' | 'z';

export type LetterMaterialId = `text-${Letter}`;

/** The 26 lettering materials `text-a` to `text-z`. */
export const letterMaterials: readonly LetterMaterialId[] = letters.map((l) => `text-${l}` as LetterMaterialId);

const letterSet: ReadonlySet<string> = new Set(letterMaterials);

export function isLetterMaterial(value: unknown): value is LetterMaterialId {
  return typeof value === 'string' && letterSet.has(value);
}
