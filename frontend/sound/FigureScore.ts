import type { FigureVoices } from './FigureVoices';
import type { WorldMusic, PluckKind } from './worldMusic';

/** One entry of a list, rotated by the variant: successive variants move through the choices. */
export function pickFrom<T>(list: readonly T[], variant: number, rnd: () => number): T {
  const n = list.length;
  return list[(((variant + Math.floor(n * rnd())) % n) + n) % n]!;
}

/**
 * The common rule of creation figures: levels are factors of the figure's
 * level L, every choice comes from the figure's generator, picks rotate with
 * the variant. Times marked with T in a figure are multiplied by `tempo` by
 * the figure itself; run steps and burst spans always are.
 */
export class FigureScore {
  constructor(
    private readonly voices: FigureVoices,
    readonly rnd: () => number,
    readonly variant: number,
    /** The figure's level L. */
    readonly level: number,
    /** The tempo factor T. */
    readonly tempo: number,
    readonly music: WorldMusic,
  ) {}

  /** One entry of a list, rotated by the variant. */
  pick<T>(list: readonly T[]): T {
    return pickFrom(list, this.variant, this.rnd);
  }

  /** A whole number from 0 to `max`. */
  upTo(max: number): number {
    return Math.floor((max + 1) * this.rnd());
  }

  chance(p: number): boolean {
    return this.rnd() < p;
  }

  pan(): number {
    return 1.2 * this.rnd() - 0.6;
  }

  /** `kind`, or with chance 0.35 the world's own pluck colour. */
  colourOr(kind: PluckKind): PluckKind {
    return this.chance(0.35) ? this.music.colour : kind;
  }

  run(kind: PluckKind, degrees: readonly number[], step: number, after = 0, factor = 1): void {
    const k = this.colourOr(kind);
    const n = degrees.length;
    degrees.forEach((degree, i) => {
      this.voices.pluck(k, degree, after + i * step * this.tempo, this.level * factor * (0.75 + (0.35 * i) / n), { pan: this.pan() });
    });
  }

  pluck(kind: PluckKind, degree: number, at: number, factor: number, options: { decay?: number; pan?: number; ratio?: number } = {}): void {
    this.voices.pluck(kind, degree, at, this.level * factor, options);
  }

  bell(degree: number, at: number, factor: number, decay: number, bright: number, pan = 0): void {
    this.voices.bell(degree, at, this.level * factor, decay, bright, pan);
  }

  glide(from: number, to: number, at: number, length: number, factor: number, pan: number): void {
    this.voices.glide(from, to, at, length, this.level * factor, pan);
  }

  pad(degree: number, at: number, length: number, factor: number): void {
    this.voices.pad(degree, at, length, this.level * factor);
  }

  whoosh(at: number, length: number, hz: number, factor: number, pan: number): void {
    this.voices.whoosh(at, length, hz, this.level * factor, pan);
  }

  burst(count: number, at: number, low: number, high: number, span: number, factor: number): void {
    this.voices.sparkle(at, count, low, high, span * this.tempo, this.level * factor, this.rnd);
  }
}
