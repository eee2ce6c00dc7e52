/** The 45 named scene behaviours a `behaviour` item may name. */
export const sceneBehaviourNames = [
  'bat-flight', 'guiding-lights', 'brew-bubbles', 'painting-clock', 'chapel-mist', 'shooting-star',
  'rising-motes', 'bird-flock', 'planet-ground', 'village-lamp', 'planet-life', 'aurora-ribbon',
  'door-light', 'floor-reflections', 'wisps', 'fruit-trees', 'lighthouse-beam', 'water-glints',
  'boats', 'soaring-bird', 'stroke-lights', 'sand-veils', 'sand-bloom', 'light-shaft', 'light-drop',
  'stroke-echoes', 'passing-haze', 'snowfall', 'frost', 'alpenglow', 'banner-cloud', 'eagle',
  'cloud-layer', 'alpine-flowers', 'windmill', 'wind-grass', 'wildflowers', 'pollen-drift', 'bee',
  'caustic-net', 'light-shafts', 'living-coral', 'marine-snow', 'bubble-vent', 'table-anemone',
] as const;

export type SceneBehaviourName = (typeof sceneBehaviourNames)[number];

/** The stroke kinds a wake answers; behaviours take a kind by its index here. */
export const wakeKindNames = ['fire', 'water', 'plant', 'wind', 'any'] as const;

export type WakeKind = (typeof wakeKindNames)[number];
