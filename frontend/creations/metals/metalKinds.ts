import type { KindManifest } from '../contract/KindManifest';
import { metalViews } from './metalViews';

/** Each kind of the family: its words, tip colour, layer and view. */
export const metalKinds: KindManifest = {
  chain: { action: 'cast a chain', status: 'A chain is forming', colour: 0xc3ccd3, layer: 'over', view: metalViews.chain },
  spiral: { action: 'wind a spiral', status: 'A spiral is winding', colour: 0xd89462, layer: 'over', view: metalViews.spiral },
  wire: { action: 'draw wire', status: 'Wire is being drawn', colour: 0xc9cfd6, layer: 'over', view: metalViews.wire },
  irongate: { action: 'forge an iron gate', status: 'An iron gate is forging', colour: 0x7f8a96, layer: 'over', view: metalViews.irongate },
  bronzebell: { action: 'cast a bronze bell', status: 'A bronze bell is ringing', colour: 0xb98a50, layer: 'over', view: metalViews.bronzebell },
  goldenarch: { action: 'raise a golden arch', status: 'A golden arch is rising', colour: 0xe8c45a, layer: 'over', view: metalViews.goldenarch },
  lantern: { action: 'hang lanterns', status: 'Lanterns are glowing', colour: 0xd8a85a, layer: 'over', view: metalViews.lantern },
  coil: { action: 'wind a coil', status: 'A coil is winding', colour: 0xc2c9cf, layer: 'over', view: metalViews.coil },
  gears: { action: 'set gears turning', status: 'Gears are turning', colour: 0xb4a58c, layer: 'over', view: metalViews.gears },
  key: { action: 'cast keys', status: 'Keys are being cast', colour: 0xd2b45c, layer: 'over', view: metalViews.key },
  anchor: { action: 'drop an anchor', status: 'An anchor is dropping', colour: 0x7a8794, layer: 'over', view: metalViews.anchor },
  chime: { action: 'hang chimes', status: 'Chimes are swinging', colour: 0xbfd0d8, layer: 'over', view: metalViews.chime },
  ring: { action: 'forge rings', status: 'Rings are forming', colour: 0xd9c26a, layer: 'over', view: metalViews.ring },
  compass: { action: 'set a compass', status: 'A compass is settling', colour: 0xc4a45a, layer: 'over', view: metalViews.compass },
};
