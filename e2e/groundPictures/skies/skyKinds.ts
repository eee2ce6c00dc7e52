// The kinds painted on both skies: every ground kind but the woods and the leaf litter.
export const skyKinds = [
  'crystals', 'sand', 'soil', 'clay', 'mud', 'dust',
  'stone', 'pebbles', 'gravel', 'boulder', 'granite', 'marble', 'limestone', 'sandstone',
  'cliff', 'ridge', 'hill', 'dunes',
  'slate', 'basalt', 'obsidian', 'quartz', 'pumice', 'jade', 'flint', 'chalk',
] as const;
