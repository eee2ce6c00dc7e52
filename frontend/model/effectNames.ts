/** The 24 effects, in palette order. */
export const effectNames = [
  'particles',
  'explosion',
  'lightning',
  'aurora',
  'bigbang',
  'glow',
  'starlight',
  'bloom',
  'halo',
  'rays',
  'flare',
  'sparkle',
  'shimmer',
  'haze',
  'fog',
  'smoke',
  'blur',
  'shadow',
  'outline',
  'trail',
  'echo',
  'prism',
  'glitch',
  'pixelate',
] as const;

export type EffectName = (typeof effectNames)[number];
export type EffectMaterialId = `fx-${EffectName}`;

/** The effects that act on the whole picture rather than along the stroke. */
export const screenEffects: readonly EffectName[] = ['glow', 'bloom', 'blur', 'shadow', 'outline', 'trail', 'echo', 'prism', 'glitch', 'pixelate'];

/** The 24 effect materials, "fx-" and each effect name. */
export const effectMaterials: readonly EffectMaterialId[] = effectNames.map((name) => `fx-${name}` as const);

const effectSet: ReadonlySet<string> = new Set(effectNames);
const screenSet: ReadonlySet<string> = new Set(screenEffects);

/** The effect of an effect material, else undefined. */
export function effectOf(material: string): EffectName | undefined {
  if (!material.startsWith('fx-')) return undefined;
  const name = material.slice(3);
  return effectSet.has(name) ? (name as EffectName) : undefined;
}

export function isScreenEffect(name: string): boolean {
  return screenSet.has(name);
}
