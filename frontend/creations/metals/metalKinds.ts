import type { KindEntry, KindFigure, KindManifest, PalettePlace } from '../contract/KindManifest';
import { metalGlyphs } from './metalGlyphs';
import { metalViews } from './metalViews';

type MetalId = keyof typeof metalViews & keyof typeof metalGlyphs;

/** What sets one metal kind apart; every metal is drawn over the picture. */
interface MetalTraits {
  readonly action: string;
  readonly status: string;
  readonly colour: number;
  readonly soundLevel: number;
  /** its birth figure's voices, centred on 5 unless `centre` says; none where the engine tells it note by note */
  readonly voices?: KindFigure['voices'];
  readonly centre?: number;
  /** its place among the metals, or its palette places */
  readonly places: number | readonly PalettePlace[];
  readonly glyphKey?: string;
}

/** The manifest entry of metal `kind`. */
function metal(kind: MetalId, traits: MetalTraits): KindEntry {
  const { action, status, colour, soundLevel, voices, centre = 5, places, glyphKey } = traits;
  return {
    action,
    status,
    colour,
    layer: 'over',
    soundLevel,
    ...(voices ? { figure: { centre, voices } } : {}),
    palette: {
      places: typeof places === 'number' ? [{ category: 'metal', order: places }] : places,
      glyph: metalGlyphs[kind],
      ...(glyphKey ? { glyphKey } : {}),
    },
    view: metalViews[kind],
  };
}

/** A metal listed among the metals at `order` under its own choice id and label, its glyph under that id. */
const named = (order: number, id: string, label: string) => ({ places: [{ category: 'metal', order, id, label }] as const, glyphKey: id });

/** Each kind of the family: its words, tip colour, layer and view. */
export const metalKinds: KindManifest = {
  chain: metal('chain', { action: 'cast a chain', status: 'A chain is forming', colour: 0xc3ccd3, soundLevel: 0.8, ...named(4, 'silver-chain', 'Silver chain') }),
  spiral: metal('spiral', { action: 'wind a spiral', status: 'A spiral is winding', colour: 0xd89462, soundLevel: 0.9, ...named(3, 'copper-spiral', 'Copper spiral') }),
  wire: metal('wire', { action: 'draw wire', status: 'Wire is being drawn', colour: 0xc9cfd6, soundLevel: 0.6, voices: ['bell', 'burst'], places: 7 }),
  irongate: metal('irongate', {
    action: 'forge an iron gate',
    status: 'An iron gate is forging',
    colour: 0x7f8a96,
    soundLevel: 0.6,
    voices: ['bell', 'wood pluck'],
    ...named(1, 'iron-gate', 'Iron gate'),
  }),
  bronzebell: metal('bronzebell', {
    action: 'cast a bronze bell',
    status: 'A bronze bell is ringing',
    colour: 0xb98a50,
    soundLevel: 0.7,
    voices: ['bell', 'pad'],
    ...named(2, 'bronze-bell', 'Bronze bell'),
  }),
  goldenarch: metal('goldenarch', {
    action: 'raise a golden arch',
    status: 'A golden arch is rising',
    colour: 0xe8c45a,
    soundLevel: 0.75,
    voices: ['bell', 'bell'],
    ...named(5, 'golden-arch', 'Golden arch'),
  }),
  lantern: metal('lantern', {
    action: 'hang lanterns',
    status: 'Lanterns are glowing',
    colour: 0xd8a85a,
    soundLevel: 0.7,
    voices: ['bell', 'pad'],
    centre: 7,
    places: [
      { category: 'lights', order: 16, id: 'lt-lantern', label: 'Lantern' },
      { category: 'metal', order: 6 },
    ],
  }),
  coil: metal('coil', { action: 'wind a coil', status: 'A coil is winding', colour: 0xc2c9cf, soundLevel: 0.6, voices: ['glass run'], places: 8 }),
  gears: metal('gears', { action: 'set gears turning', status: 'Gears are turning', colour: 0xb4a58c, soundLevel: 0.6, voices: ['burst', 'wood run'], places: 9 }),
  key: metal('key', { action: 'cast keys', status: 'Keys are being cast', colour: 0xd2b45c, soundLevel: 0.65, voices: ['glass run', 'burst'], places: 10 }),
  anchor: metal('anchor', { action: 'drop an anchor', status: 'An anchor is dropping', colour: 0x7a8794, soundLevel: 0.6, voices: ['bell', 'pad'], places: 11 }),
  chime: metal('chime', { action: 'hang chimes', status: 'Chimes are swinging', colour: 0xbfd0d8, soundLevel: 0.75, voices: ['glass run'], places: 12 }),
  ring: metal('ring', { action: 'forge rings', status: 'Rings are forming', colour: 0xd9c26a, soundLevel: 0.65, voices: ['bell', 'burst'], places: 13 }),
  compass: metal('compass', { action: 'set a compass', status: 'A compass is settling', colour: 0xc4a45a, soundLevel: 0.65, voices: ['bell', 'harp pluck'], places: 14 }),
};
