import type { WorldId } from '../model/worldIds';
import type { SoundRoom } from './soundRoom';
import { bellVoice, padVoice } from './voices';
import { scaleFrequency, worldMusic } from './worldMusic';

export const arrivalMotifs: readonly (readonly number[])[] = [
  [0, 1, 2, 3, 5],
  [0, 2, 3, 4, 6],
  [1, 2, 4, 5, 7],
  [0, 1, 3, 4, 5],
  [0, 2, 4, 5, 8],
];

export const savedPairs: readonly (readonly [number, number])[] = [
  [7, 9],
  [6, 9],
  [7, 10],
  [8, 9],
  [5, 8],
];

const at = <T>(list: readonly T[], index: number): T => list[((index % list.length) + list.length) % list.length]!;

export function arriveChime(context: BaseAudioContext, room: SoundRoom, world: WorldId, start: number, variant = 0): void {
  const motif = at(arrivalMotifs, variant);
  const up = ((variant % 3) + 3) % 3 === 2 ? 1 : 0;
  const { pace, bright } = worldMusic[world];
  motif.forEach((g, i) => {
    const last = i === motif.length - 1;
    bellVoice(context, room, scaleFrequency(world, g + 5 + up), start + i * pace + (last ? pace / 2 : 0), {
      level: last ? 1 : 0.6 + 0.08 * i,
      decay: last ? 2.6 : 1.1,
      bright,
      pan: (i % 2 === 1 ? 1 : -1) * 0.25 * (1 - i / 5),
    });
  });
  padVoice(context, room, scaleFrequency(world, 5 + up), start, 5 * pace + 0.6, 0.8);
}

export function savedChime(context: BaseAudioContext, room: SoundRoom, world: WorldId, start: number, variant = 0): void {
  const [a, b] = at(savedPairs, variant);
  const { bright } = worldMusic[world];
  bellVoice(context, room, scaleFrequency(world, a), start, { level: 0.55, decay: 1, bright, pan: -0.15 });
  bellVoice(context, room, scaleFrequency(world, b), start + 0.13, { level: 0.7, decay: 1.8, bright, pan: 0.15 });
}

/** The degree and pan of the answer note with this index: 7, 9, 11, 6, 8, 10, 12 panned left, centre, right. */
export function answerNote(index: number): { readonly degree: number; readonly pan: number } {
  return { degree: 6 + ((((2 * index + 1) % 7) + 7) % 7), pan: ((((index % 3) + 3) % 3) - 1) * 0.35 };
}

export function answerChime(context: BaseAudioContext, room: SoundRoom, world: WorldId, start: number, index: number): void {
  const { degree, pan } = answerNote(index);
  bellVoice(context, room, scaleFrequency(world, degree), start, { level: 0.5, decay: 1.5, bright: worldMusic[world].bright, pan });
}

export function shimmerChime(context: BaseAudioContext, room: SoundRoom, world: WorldId, start: number, count = 6, random: () => number = Math.random): void {
  const { bright } = worldMusic[world];
  let previous = Number.NaN;
  for (let k = 0; k < count; k += 1) {
    let g = 10 + Math.floor(random() * 6);
    if (g === previous) g += 1;
    previous = g;
    const onset = start + k * (0.045 + random() * 0.05);
    const level = 0.32 + random() * 0.22;
    const decay = 0.55 + random() * 0.3;
    bellVoice(context, room, scaleFrequency(world, g), onset, { level, decay, bright: bright + 0.2, pan: random() * 1.2 - 0.6 });
  }
}
