import { clamp } from '../model/clamp';
import { resampleStroke } from '../model/resampleStroke';
import { seededRandom } from '../model/seededRandom';
import { strokeLength } from '../model/strokeLength';
import type { Stroke, StrokePoint } from '../model/Stroke';
import { soundLength, soundRecipe, soundSeconds } from './soundCatalogue';
import { soundRecipes, type SoundKind, type SoundRecipe } from './soundRecipes';

/** One note made from one stroke sample. */
export interface SoundNote {
  /** World px. */
  readonly x: number;
  readonly y: number;
  /** The sample's time, ms since the stroke began. */
  readonly bornAt: number;
  /** Integer scale degree. */
  readonly degree: number;
  /** Loudness 0.35 to 0.95 before accents. */
  readonly level: number;
  /** Seconds the note rings. */
  readonly duration: number;
  /** Stereo position -0.8 to 0.8. */
  readonly pan: number;
}

export interface PhraseNote extends SoundNote {
  /** The sample's direction of travel, radians. */
  readonly angle: number;
  /** Seconds from the start of the loop. */
  readonly offset: number;
}

export interface SoundPhrase {
  readonly kind: SoundKind;
  /** Sorted by offset, at most one per offset. */
  readonly notes: readonly PhraseNote[];
  /** Seconds of one loop: even, from 2 up, never past `duration`. */
  readonly period: number;
  /** Seconds the stroke plays in all. */
  readonly duration: number;
  /** The last note placed to end with the whole phrase; null without notes. */
  readonly ending: PhraseNote | null;
}

export interface DueNote {
  readonly note: PhraseNote;
  /** Seconds from the phrase's start. */
  readonly at: number;
}

/** A stroke painted over longer than this, s, is compressed into it. */
const phraseSpanS = 7.5;
const maxSamples = 32;
/** The window never reaches back further than this, so a late frame plays no pile-up. */
const catchUpS = 1;
const arpeggioSteps = [0, 2, 4, 2];

function recipeOf(material: string): SoundRecipe {
  return soundRecipe(material) ?? soundRecipes['sound-tone'];
}

function noteFor(stroke: Stroke, recipe: SoundRecipe, shift: number, sample: StrokePoint): SoundNote {
  const first = stroke.points[0] ?? sample;
  const raw = recipe.kind === 'rhythm' ? -6 + Math.round(2 * sample.pressure) : shift + Math.round(clamp((first.y - sample.y) / 32, -5, 12));
  const duration = recipe.duration ?? (recipe.kind === 'rhythm' ? 0.12 : recipe.kind === 'melody' ? 0.5 : 0.3 + 0.6 * (1 - clamp(sample.speed)));
  return {
    x: sample.x,
    y: sample.y,
    bornAt: sample.time,
    degree: raw + (recipe.register ?? 0),
    level: 0.35 + 0.6 * clamp(sample.pressure),
    duration,
    pan: clamp((sample.x - first.x) / 260, -0.8, 0.8),
  };
}

function degreeShift(stroke: Stroke): number {
  return Math.floor(3 * seededRandom(stroke.seed)());
}

export function soundNote(stroke: Stroke, sample: StrokePoint): SoundNote {
  return noteFor(stroke, recipeOf(stroke.material), degreeShift(stroke), sample);
}

function tailFactor(voice: string): number {
  if (voice === 'pure' || voice === 'hum' || voice === 'pulse') return 1.6;
  return voice === 'wood' ? 0.5 : 1;
}

export function strokePhrase(stroke: Stroke): SoundPhrase {
  const recipe = recipeOf(stroke.material);
  const shift = degreeShift(stroke);
  const lastTimeS = (stroke.points.at(-1)?.time ?? 0) / 1000;
  const squeeze = lastTimeS > phraseSpanS ? phraseSpanS / lastTimeS : 1;
  const spacing = Math.max(28, strokeLength(stroke) / 31);
  const samples = resampleStroke(stroke, () => spacing).slice(0, maxSamples);
  const grid = recipe.grid ?? (recipe.kind === 'rhythm' ? 0.25 : 0.125);
  const swing = recipe.swing ?? 0;

  const byOffset = new Map<number, PhraseNote>();
  for (const sample of samples) {
    const slot = Math.round(((sample.time / 1000) * squeeze) / grid);
    if (recipe.beats && !recipe.beats.includes(((slot % 16) + 16) % 16)) continue;
    const offset = slot % 2 !== 0 ? (slot + swing) * grid : slot * grid;
    byOffset.delete(offset);
    byOffset.set(offset, { ...noteFor(stroke, recipe, shift, sample), angle: sample.angle, offset });
  }
  let notes = [...byOffset.values()].sort((a, b) => a.offset - b.offset);

  notes = notes.map((note, i) => {
    let degree = note.degree;
    let level = note.level;
    if (recipe.arpeggio) degree += arpeggioSteps[i % arpeggioSteps.length] ?? 0;
    if (recipe.pattern) degree += recipe.pattern[i % recipe.pattern.length] ?? 0;
    if (recipe.accents) level *= recipe.accents[i % recipe.accents.length] ?? 1;
    return { ...note, degree, level };
  });

  const duration = soundSeconds[soundLength(stroke.material) ?? 'mid'];
  const last = notes.at(-1)?.offset ?? 0;
  const natural = Math.max(2, 2 * Math.ceil((last + 0.5) / 2));
  const period = Math.min(duration, natural);
  if (period < natural) {
    const scale = period / natural;
    notes = notes.map((note) => ({ ...note, offset: note.offset * scale }));
  }

  const lastNote = notes.at(-1);
  const ending = lastNote ? { ...lastNote, offset: Math.max(0, duration - lastNote.duration * tailFactor(recipe.voice)) } : null;
  return { kind: recipe.kind, notes, period, duration, ending };
}

/** The notes that sound from t0 to t1 (seconds from the phrase's start), by time. */
export function notesDue(phrase: SoundPhrase, t0: number, t1: number): DueNote[] {
  if (!Number.isFinite(t0) || !Number.isFinite(t1) || t1 <= t0) return [];
  const lo = Math.max(0, t0, t1 - catchUpS);
  const hi = Math.min(t1, phrase.duration);
  if (lo >= hi) return [];
  const due: DueNote[] = [];
  for (let k = Math.floor(lo / phrase.period); k <= Math.floor(hi / phrase.period); k += 1) {
    for (const note of phrase.notes) {
      const at = k * phrase.period + note.offset;
      if (at >= lo && at < hi) due.push({ note, at });
    }
  }
  const ending = phrase.ending;
  if (ending && ending.offset >= lo && ending.offset < hi) {
    const covered = due.some((d) => d.note.degree === ending.degree && Math.abs(d.at - ending.offset) <= 0.001);
    if (!covered) due.push({ note: ending, at: ending.offset });
  }
  // Array sort is stable, so ties keep the order made.
  return due.sort((a, b) => a.at - b.at);
}
