import { seededRandom } from '../model/seededRandom';

/** The personality of one letter figure. */
export interface LetterCharacter {
  /** Integer -2 to 2: degrees added to every note. */
  readonly shift: number;
  /** 0.72 to 1.37: stretch of every onset. */
  readonly pace: number;
  /** 0.65 to 1.5: stretch of every decay and length. */
  readonly sustain: number;
  /** -0.2 to 0.2: added to bell brightness. */
  readonly bright: number;
  /** -0.16 to 0.16: fraction of a step by which odd notes are late. */
  readonly swing: number;
  /** 8 integers, the first 0, the others -1, 0 or 1: added to a run's notes in turn. */
  readonly inflections: readonly number[];
  /** 0, 1 or 2; 1 swaps the second and third notes of a run of more than 3. */
  readonly turn: number;
  /** 0.35 to 0.8: the width of random pans. */
  readonly space: number;
  /** 0.82 to 1.12: level factor. */
  readonly strength: number;
}

export function letterCharacter(material: string, seed: number, variant: number): LetterCharacter {
  const mix = Number((BigInt(Math.trunc(variant) + 1) * 2654435769n) & 0xffffffffn);
  const r = seededRandom(17 * seed + mix + 131 * (material.charCodeAt(5) || 0));
  const shift = Math.floor(5 * r()) - 2;
  const pace = 0.72 + 0.65 * r();
  const sustain = 0.65 + 0.85 * r();
  const bright = (r() - 0.5) * 0.4;
  const swing = (r() - 0.5) * 0.32;
  const inflections = [0];
  for (let i = 0; i < 7; i += 1) inflections.push(Math.floor(3 * r()) - 1);
  const turn = Math.floor(3 * r());
  const space = 0.35 + 0.45 * r();
  const strength = 0.82 + 0.3 * r();
  return { shift, pace, sustain, bright, swing, inflections, turn, space, strength };
}
