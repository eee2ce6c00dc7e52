import { clamp } from '../model/clamp';
import type { LetterMaterialId } from '../model/letterMaterials';
import { seededRandom } from '../model/seededRandom';
import type { WorldId } from '../model/worldIds';
import { audioFigureVoices, type FigureVoices } from './FigureVoices';
import { letterCharacter, type LetterCharacter } from './letterCharacter';
import type { SoundRoom } from './soundRoom';
import { pluckDecay } from './voices';
import type { PluckKind } from './worldMusic';

const bellDecayS = 1.8;
const bellBright = 0.6;

interface RunOptions {
  readonly step?: number;
  /** Level factor. */
  readonly x?: number;
  /** Seconds before the first note. */
  readonly after?: number;
  readonly decay?: number;
  readonly bright?: number;
}

/** A letter figure's notes played through its character. Times s after the start, before the pace. */
class LetterScore {
  constructor(
    private readonly voices: FigureVoices,
    readonly rnd: () => number,
    private readonly ch: LetterCharacter,
    /** The figure's level L. */
    private readonly level: number,
  ) {}

  pan(): number {
    return (2 * this.rnd() - 1) * this.ch.space;
  }

  private onset(at: number): number {
    return at * this.ch.pace;
  }

  /** Note times of a shaped run and its degrees. */
  private shaped(degrees: readonly number[], step: number, after: number): { degree: number; at: number }[] {
    const d = [...degrees];
    if (d.length > 3 && this.ch.turn === 1) [d[1], d[2]] = [d[2]!, d[1]!];
    return d.map((degree, i) => ({
      degree: degree + (this.ch.inflections[i % 8] ?? 0),
      at: after + i * step + (i % 2 === 1 ? step * this.ch.swing : 0),
    }));
  }

  plucks(kind: PluckKind, degrees: readonly number[], o: RunOptions = {}): void {
    const level = this.level * (o.x ?? 1) * (0.8 + 0.2 * this.rnd()) * this.ch.strength;
    const decay = (o.decay ?? pluckDecay[kind]) * this.ch.sustain;
    for (const note of this.shaped(degrees, o.step ?? 0, o.after ?? 0)) {
      this.voices.pluck(kind, note.degree, this.onset(note.at), level, { decay, pan: this.pan() });
    }
  }

  bells(degrees: readonly number[], o: RunOptions = {}): void {
    const level = this.level * (o.x ?? 1) * this.ch.strength;
    const decay = (o.decay ?? bellDecayS) * this.ch.sustain;
    const bright = clamp((o.bright ?? bellBright) + this.ch.bright, 0.1, 1);
    for (const note of this.shaped(degrees, o.step ?? 0, o.after ?? 0)) {
      this.voices.bell(note.degree, this.onset(note.at), level, decay, bright, this.pan());
    }
  }

  /** One bell placed by the figure itself, outside a run. */
  bell(degree: number, at: number, x: number, decay: number, bright: number): void {
    const b = clamp(bright + this.ch.bright, 0.1, 1);
    this.voices.bell(degree, this.onset(at), this.level * x * this.ch.strength, decay * this.ch.sustain, b, this.pan());
  }

  sparkles(count: number, at: number, low: number, high: number, span: number, x: number): void {
    const n = Math.max(1, Math.round(count * (0.75 + 0.6 * this.rnd())));
    this.voices.sparkle(this.onset(at), n, low, high, span * this.ch.pace, this.level * x, this.rnd);
  }

  glide(from: number, to: number, at: number, length: number, x: number, pan = 0): void {
    this.voices.glide(from, to, this.onset(at), length * this.ch.sustain, this.level * x * this.ch.strength, pan);
  }

  pad(degree: number, at: number, length: number, x: number): void {
    this.voices.pad(degree, this.onset(at), length * this.ch.sustain, this.level * x * this.ch.strength);
  }

  whoosh(at: number, length: number, hz: number, x: number, pan: number): void {
    this.voices.whoosh(this.onset(at), length * this.ch.sustain, hz, this.level * x * this.ch.strength, pan);
  }

  frequency(degree: number): number {
    return this.voices.frequency(degree);
  }
}

type LetterScoreFn = (s: LetterScore) => void;

const letterFigures: Readonly<Record<LetterMaterialId, LetterScoreFn>> = {
  'text-a': (s) => {
    s.pad(2, 0, 1.6, 0.7);
    s.bells([5, 7, 9, 12], { step: 0.24, x: 0.6, decay: 3 });
  },
  'text-b': (s) => {
    for (let k = 0; k < 3; k += 1) s.glide(3 + 2 * k, 7 + 2 * k, 0.1 * k, 0.12, 0.55, s.pan());
    s.plucks('wood', [14], { x: 0.6, after: 0.34 });
  },
  'text-c': (s) => s.plucks('wood', [4, 4, 7, 4, 9, 7, 11], { step: 0.065, x: 0.8 }),
  'text-d': (s) => {
    s.plucks('wood', [3, 5, 7, 10, 12, 10, 7, 5], { step: 0.045, x: 0.7 });
    s.sparkles(3, 0.3, 6000, 10000, 0.1, 0.3);
  },
  'text-e': (s) => {
    s.pad(-3, 0, 1.1, 0.8);
    s.sparkles(9, 0.05, 1500, 4500, 0.9, 0.5);
  },
  'text-f': (s) => {
    s.bells([12, 15, 14, 17], { step: 0.13, x: 0.45, decay: 2.4, bright: 1 });
    s.sparkles(4, 0.05, 7000, 12000, 0.5, 0.3);
  },
  'text-g': (s) => {
    s.pad(-5, 0, 1.8, 0.8);
    s.pad(-1, 0.1, 1.6, 0.5);
    s.plucks('harp', [-4], { x: 0.8, after: 0.3, decay: 2.6 });
  },
  'text-h': (s) => {
    s.glide(0, 14, 0, 0.4, 0.6);
    s.sparkles(5, 0.38, 5000, 11000, 0.12, 0.5);
  },
  'text-i': (s) => s.plucks('harp', [2, 4, 5, 7, 9], { step: 0.15, x: 0.8 }),
  'text-j': (s) => {
    s.glide(8, 5, 0, 0.2, 0.6);
    s.glide(5, 9, 0.2, 0.22, 0.6);
    s.bells([7], { x: 0.5, decay: 2 });
  },
  'text-k': (s) => {
    s.bells([9], { x: 1, decay: 4 });
    s.bells([14], { x: 0.35, decay: 3.5, after: 0.07 });
    s.pad(0, 0, 1.5, 0.4);
  },
  'text-l': (s) => {
    s.sparkles(14, 0, 3000, 12000, 0.16, 1);
    s.glide(8, -5, 0.04, 0.3, 0.8);
  },
  'text-m': (s) => {
    s.whoosh(0, 1.4, s.frequency(6), 0.7, s.pan());
    s.pad(3, 0.1, 1.4, 0.5);
  },
  'text-n': (s) => {
    s.plucks('wood', [7, 7, 7], { step: 0.08, x: 0.8 });
    s.bells([7], { x: 0.4, decay: 0.9, after: 0.26, bright: 0.2 });
  },
  'text-o': (s) => s.bells([10, 8, 10, 7, 10], { step: 0.16, x: 0.6, decay: 2.2 }),
  'text-p': (s) => s.plucks('harp', [9, 7, 5, 4, 2], { step: 0.12, x: 0.7, decay: 0.8 }),
  'text-q': (s) => {
    s.plucks('glass', [6, 7], { step: 0.05, x: 0.8, decay: 3 });
    s.glide(8, 5, 0.1, 0.3, 0.4);
  },
  'text-r': (s) => {
    s.plucks('wood', [-4], { x: 1.1 });
    s.bells([3], { x: 0.8, decay: 3.2, after: 0.12, bright: 0.3 });
    s.pad(-4, 0, 1.5, 0.5);
  },
  'text-s': (s) => {
    for (let k = 0; k < 5; k += 1) {
      const degree = 11 + Math.floor(6 * s.rnd());
      s.bell(degree, k * (0.08 + 0.16 * s.rnd()), 0.5, 2.2, 1);
    }
  },
  'text-t': (s) => {
    s.pad(0, 0, 1.6, 0.7);
    s.glide(0, 4, 0, 0.6, 0.5);
    s.glide(4, 1, 0.6, 0.6, 0.4);
  },
  'text-u': (s) => {
    s.plucks('glass', [7, 8], { step: 0.02, x: 0.7, decay: 1.6 });
    s.sparkles(6, 0.05, 6000, 11000, 0.4, 0.5);
  },
  'text-v': (s) => {
    s.plucks('glass', [0, 2, 4, 6, 8, 10, 12, 14], { step: 0.035, x: 0.6, decay: 1.2 });
    s.pad(2, 0, 1.2, 0.5);
  },
  'text-w': (s) => {
    s.bells([12], { x: 0.6, decay: 3.4 });
    s.whoosh(0.05 + 0.1 * s.rnd(), 1.2, s.frequency(12), 0.5, s.pan());
  },
  'text-x': (s) => {
    s.glide(14, 2, 0, 0.35, 0.5);
    s.bells([14], { x: 0.5, decay: 0.6, after: 0.36, bright: 1 });
  },
  'text-y': (s) => s.plucks('harp', [0, 2, 4, 7], { step: 0.07, x: 0.8, decay: 1.6 }),
  'text-z': (s) => {
    s.plucks('wood', [0], { x: 1.1 });
    s.bells([-2], { x: 0.8, decay: 5, after: 0.25, bright: 0.2 });
  },
};

/** Plays a letter's figure on `voicesAt(shift)`, whose degrees are moved by the character's shift. */
export function scoreLetterFigure(voicesAt: (shift: number) => FigureVoices, material: LetterMaterialId, confidence: number, seed: number, variant: number): void {
  const figure = letterFigures[material];
  if (!figure) return;
  const rnd = seededRandom(17 * seed + 101 * variant + 3);
  const ch = letterCharacter(material, seed, variant);
  figure(new LetterScore(voicesAt(ch.shift), rnd, ch, 0.55 + 0.45 * clamp(confidence)));
}

export function letterFigure(
  context: BaseAudioContext,
  room: SoundRoom,
  world: WorldId,
  material: LetterMaterialId,
  start: number,
  confidence: number,
  seed: number,
  variant: number,
): void {
  scoreLetterFigure((shift) => audioFigureVoices(context, room, world, start, shift), material, confidence, seed, variant);
}
