import type { KindManifest } from '../contract/KindManifest';
import { lightViews } from './lightViews';

/** Each kind of the family: its words, tip colour, layer and view. */
export const lightKinds: KindManifest = {
  torch: { action: 'light torches', status: 'Torches are catching', colour: 0xf29a45, layer: 'over', soundLevel: 0.7, figure: { centre: 7, voices: ['whoosh', 'burst', 'wood pluck'] }, view: lightViews.torch },
  lamp: { action: 'stand lamps', status: 'Lamps are glowing', colour: 0xf4d28a, layer: 'over', soundLevel: 0.6, figure: { centre: 7, voices: ['burst', 'bell', 'pad'] }, view: lightViews.lamp },
  oillamp: { action: 'set oil lamps', status: 'Oil lamps are burning', colour: 0xe9a73c, layer: 'over', soundLevel: 0.65, figure: { centre: 7, voices: ['wood pluck', 'glass run'] }, view: lightViews.oillamp },
  bulb: { action: 'hang bulbs', status: 'Bulbs are warming', colour: 0xffd98a, layer: 'over', soundLevel: 0.65, figure: { centre: 7, voices: ['bell', 'burst', 'pad'] }, view: lightViews.bulb },
  flash: { action: 'leave flashes', status: 'Flashes are glimmering', colour: 0xfff1c4, layer: 'over', soundLevel: 0.75, view: lightViews.flash },
  spot: { action: 'clamp spotlights', status: 'Spotlights are shining', colour: 0xdcebff, layer: 'over', soundLevel: 0.6, figure: { centre: 7, voices: ['wood pluck', 'pad', 'bell'] }, view: lightViews.spot },
  chandelier: { action: 'hang a chandelier', status: 'A chandelier is lighting', colour: 0xe6c070, layer: 'over', soundLevel: 0.85, figure: { centre: 7, voices: ['glass run', 'bell', 'burst'] }, view: lightViews.chandelier },
  candelabra: { action: 'stand candelabra', status: 'Candles are being lit', colour: 0xc9ccd4, layer: 'over', soundLevel: 0.75, figure: { centre: 7, voices: ['harp run', 'pad'] }, view: lightViews.candelabra },
  neon: { action: 'bend neon', status: 'Neon is lighting up', colour: 0xff4fa3, layer: 'over', soundLevel: 0.7, figure: { centre: 7, voices: ['pad', 'glide', 'burst', 'bell'] }, view: lightViews.neon },
  streetlamp: { action: 'light a street', status: 'Street lamps are coming on', colour: 0xffd488, layer: 'over', soundLevel: 0.6, figure: { centre: 7, voices: ['wood pluck', 'bell', 'pad'] }, view: lightViews.streetlamp },
  beacon: { action: 'raise beacons', status: 'Beacons are signalling', colour: 0xffd9a0, layer: 'over', soundLevel: 0.7, figure: { centre: 7, voices: ['pad', 'bell', 'glass run'] }, view: lightViews.beacon },
  sunbeam: { action: 'let down sunbeams', status: 'Sunbeams are falling', colour: 0xffe19a, layer: 'over', soundLevel: 0.8, figure: { centre: 7, voices: ['harp run', 'pad', 'burst'] }, view: lightViews.sunbeam },
  moonbeam: { action: 'let down moonbeams', status: 'Moonbeams are falling', colour: 0xc3d3ff, layer: 'over', soundLevel: 0.85, figure: { centre: 7, voices: ['glass run', 'pad', 'burst'] }, view: lightViews.moonbeam },
  glowstick: { action: 'lay glow sticks', status: 'Glow sticks are lighting', colour: 0xa8ff5a, layer: 'over', soundLevel: 0.7, figure: { centre: 7, voices: ['burst', 'glide', 'bell'] }, view: lightViews.glowstick },
  strobe: { action: 'set strobes', status: 'Strobes are pulsing', colour: 0xe8f1ff, layer: 'over', soundLevel: 0.55, view: lightViews.strobe },
};
