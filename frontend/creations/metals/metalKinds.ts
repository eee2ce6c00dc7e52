import type { KindManifest } from '../contract/KindManifest';
import { metalViews } from './metalViews';

/** Each kind of the family: its words, tip colour, layer and view. */
export const metalKinds: KindManifest = {
  chain: { action: 'cast a chain', status: 'A chain is forming', colour: 0xc3ccd3, layer: 'over', soundLevel: 0.8, view: metalViews.chain },
  spiral: { action: 'wind a spiral', status: 'A spiral is winding', colour: 0xd89462, layer: 'over', soundLevel: 0.9, view: metalViews.spiral },
  wire: { action: 'draw wire', status: 'Wire is being drawn', colour: 0xc9cfd6, layer: 'over', soundLevel: 0.6, figure: { centre: 5, voices: ['bell', 'burst'] }, view: metalViews.wire },
  irongate: { action: 'forge an iron gate', status: 'An iron gate is forging', colour: 0x7f8a96, layer: 'over', soundLevel: 0.6, figure: { centre: 5, voices: ['bell', 'wood pluck'] }, view: metalViews.irongate },
  bronzebell: { action: 'cast a bronze bell', status: 'A bronze bell is ringing', colour: 0xb98a50, layer: 'over', soundLevel: 0.7, figure: { centre: 5, voices: ['bell', 'pad'] }, view: metalViews.bronzebell },
  goldenarch: { action: 'raise a golden arch', status: 'A golden arch is rising', colour: 0xe8c45a, layer: 'over', soundLevel: 0.75, figure: { centre: 5, voices: ['bell', 'bell'] }, view: metalViews.goldenarch },
  lantern: { action: 'hang lanterns', status: 'Lanterns are glowing', colour: 0xd8a85a, layer: 'over', soundLevel: 0.7, figure: { centre: 7, voices: ['bell', 'pad'] }, view: metalViews.lantern },
  coil: { action: 'wind a coil', status: 'A coil is winding', colour: 0xc2c9cf, layer: 'over', soundLevel: 0.6, figure: { centre: 5, voices: ['glass run'] }, view: metalViews.coil },
  gears: { action: 'set gears turning', status: 'Gears are turning', colour: 0xb4a58c, layer: 'over', soundLevel: 0.6, figure: { centre: 5, voices: ['burst', 'wood run'] }, view: metalViews.gears },
  key: { action: 'cast keys', status: 'Keys are being cast', colour: 0xd2b45c, layer: 'over', soundLevel: 0.65, figure: { centre: 5, voices: ['glass run', 'burst'] }, view: metalViews.key },
  anchor: { action: 'drop an anchor', status: 'An anchor is dropping', colour: 0x7a8794, layer: 'over', soundLevel: 0.6, figure: { centre: 5, voices: ['bell', 'pad'] }, view: metalViews.anchor },
  chime: { action: 'hang chimes', status: 'Chimes are swinging', colour: 0xbfd0d8, layer: 'over', soundLevel: 0.75, figure: { centre: 5, voices: ['glass run'] }, view: metalViews.chime },
  ring: { action: 'forge rings', status: 'Rings are forming', colour: 0xd9c26a, layer: 'over', soundLevel: 0.65, figure: { centre: 5, voices: ['bell', 'burst'] }, view: metalViews.ring },
  compass: { action: 'set a compass', status: 'A compass is settling', colour: 0xc4a45a, layer: 'over', soundLevel: 0.65, figure: { centre: 5, voices: ['bell', 'harp pluck'] }, view: metalViews.compass },
};
