import type { FigureVoice, KindFigure } from '../creations/contract/KindManifest';
import type { CreationKind } from '../model/materialIds';
import type { FigureScore } from './FigureScore';
import { tellingFigures, type Figure } from './tellingFigures';
import type { PluckKind } from './worldMusic';

export type { FigureVoice } from '../creations/contract/KindManifest';

const lowestDegree = -9;
const highestDegree = 16;
const inRange = (degree: number): number => Math.max(lowestDegree, Math.min(highestDegree, degree));

/** One voice of a kind's figure around `centre`, at `at` s (already scaled by the tempo). */
function playVoice(s: FigureScore, voice: FigureVoice, centre: number, at: number): void {
  const [kind, form] = voice.split(' ') as [PluckKind, 'run' | 'pluck'];
  switch (voice) {
    case 'pad':
      s.pad(inRange(centre - 5), at, (1 + 0.4 * s.rnd()) * s.tempo, 0.6);
      return;
    case 'bell':
      s.bell(inRange(centre + s.pick([2, 4, 5, 7])), at, 0.7, 1.4 + 0.8 * s.rnd(), s.music.bright + 0.1, s.pan());
      return;
    case 'glide':
      s.glide(inRange(centre), inRange(centre + s.pick([3, 5, -2, 4])), at, (0.25 + 0.2 * s.rnd()) * s.tempo, 0.6, s.pan());
      return;
    case 'whoosh':
      s.whoosh(at, (0.8 + 0.5 * s.rnd()) * s.tempo, 400 + 180 * (centre + 9), 0.6, s.pan());
      return;
    case 'burst': {
      const low = 2000 + 600 * Math.max(0, centre + 2);
      s.burst(4 + s.upTo(4), at, low, low + 5000, 0.4, 0.45);
      return;
    }
    default:
      if (form === 'run') {
        const shape = s.pick([
          [0, 2, 4],
          [0, 1, 3, 5],
          [4, 2, 0],
          [0, 2, 1, 4],
        ]);
        s.run(
          kind,
          shape.map((d) => inRange(centre + d)),
          0.06 + 0.04 * s.rnd(),
          at,
          0.9,
        );
      } else {
        s.pluck(kind, inRange(centre + s.pick([0, 2, -1, 3])), at, 0.8, { pan: s.pan() });
      }
  }
}

function voicedFigure(voices: readonly FigureVoice[], centre: number): Figure {
  return (s) => {
    let at = 0;
    for (const voice of voices) {
      playVoice(s, voice, centre, at * s.tempo);
      at += 0.1 + 0.08 * s.rnd();
    }
  };
}

function alternatingPlucks(s: FigureScore): void {
  const n = 6 + s.upTo(3);
  const [a, b] = s.pick([
    [11, 13],
    [12, 14],
    [10, 12],
  ] as const);
  for (let k = 0; k < n; k += 1) s.pluck('glass', k % 2 === 0 ? a : b, 0.06 * k * s.tempo, 0.5, { decay: 0.5, pan: s.pan() });
  s.bell(b + 2, (0.06 * n + 0.05) * s.tempo, 0.6, 1.6, s.music.bright + 0.2, s.pan());
}

function twoBells(s: FigureScore): void {
  const degree = s.pick([9, 10, 11]);
  s.bell(degree, 0, 0.7, 1.6, s.music.bright + 0.2, s.pan());
  s.bell(degree + 2, 0.5 * s.tempo, 0.6, 1.8, s.music.bright + 0.2, s.pan());
  s.burst(4 + s.upTo(3), 0.2, 5000, 11000, 0.6, 0.4);
}

const drawnFigures: Partial<Readonly<Record<CreationKind, Figure>>> = { butterfly: alternatingPlucks, firefly: twoBells };

/** A kind's birth figure: told note by note here, or played from the voices its family writes. */
export function kindFigure(kind: CreationKind, written: KindFigure | undefined): Figure | undefined {
  const told = tellingFigures[kind] ?? drawnFigures[kind];
  if (told) return told;
  return written ? voicedFigure(written.voices, written.centre) : undefined;
}
