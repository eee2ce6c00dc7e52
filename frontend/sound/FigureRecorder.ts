import type { FigureVoices } from './FigureVoices';
import type { PluckKind } from './worldMusic';

/** One voice a figure asked for. Degrees are before any shift. */
export type FigureNote =
  | { readonly voice: 'pluck'; readonly kind: PluckKind; readonly degree: number; readonly at: number; readonly level: number; readonly decay?: number; readonly pan: number }
  | { readonly voice: 'bell'; readonly degree: number; readonly at: number; readonly level: number; readonly decay: number; readonly bright: number; readonly pan: number }
  | { readonly voice: 'glide'; readonly degree: number; readonly to: number; readonly at: number; readonly length: number; readonly level: number; readonly pan: number }
  | { readonly voice: 'pad'; readonly degree: number; readonly at: number; readonly length: number; readonly level: number }
  | { readonly voice: 'whoosh'; readonly at: number; readonly length: number; readonly hz: number; readonly level: number; readonly pan: number }
  | { readonly voice: 'sparkle'; readonly at: number; readonly count: number; readonly low: number; readonly high: number; readonly span: number; readonly level: number };

/** Figure voices that only note what they were asked to play. */
export class FigureRecorder implements FigureVoices {
  readonly notes: FigureNote[] = [];
  shift = 0;

  frequency(degree: number): number {
    return 440 * 2 ** ((degree + this.shift) / 5);
  }
  pluck(kind: PluckKind, degree: number, at: number, level: number, options: { decay?: number; pan?: number } = {}): void {
    this.notes.push({ voice: 'pluck', kind, degree, at, level, decay: options.decay, pan: options.pan ?? 0 });
  }
  bell(degree: number, at: number, level: number, decay: number, bright: number, pan: number): void {
    this.notes.push({ voice: 'bell', degree, at, level, decay, bright, pan });
  }
  glide(degree: number, to: number, at: number, length: number, level: number, pan: number): void {
    this.notes.push({ voice: 'glide', degree, to, at, length, level, pan });
  }
  pad(degree: number, at: number, length: number, level: number): void {
    this.notes.push({ voice: 'pad', degree, at, length, level });
  }
  whoosh(at: number, length: number, hz: number, level: number, pan: number): void {
    this.notes.push({ voice: 'whoosh', at, length, hz, level, pan });
  }
  sparkle(at: number, count: number, low: number, high: number, span: number, level: number): void {
    this.notes.push({ voice: 'sparkle', at, count, low, high, span, level });
  }
}
