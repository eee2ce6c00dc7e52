import type { CreationKind } from '../model/materialIds';
import type { FigureScore } from './FigureScore';

export type Figure = (s: FigureScore) => void;

const last = (list: readonly number[]): number => list[list.length - 1]!;

/** The figures of the kinds whose birth sound is told note by note. */
export const tellingFigures: Partial<Readonly<Record<CreationKind, Figure>>> = {
  fish: (s) => {
    const seq = s.pick([
      [7, 9, 11, 12],
      [6, 8, 11, 13],
      [9, 7, 11, 14],
      [7, 10, 12, 14],
    ]);
    const top = last(seq);
    s.glide(0, seq[0]!, 0, 0.15 + 0.05 * s.rnd(), 0.7, -0.3);
    s.run(s.pick(['glass', 'glass', 'harp'] as const), seq, 0.055, 0.14, 1.1);
    if (s.chance(0.3)) {
      s.glide(2, top - 2, 0.38, 0.13, 0.5, 0.3);
      s.run('glass', [top - 2, top, top + 1], 0.05, 0.5, 0.9);
    }
    s.bell(top + 2, 0.4, 0.9, 2.4, s.music.bright + 0.3, 0.1);
    s.burst(8 + s.upTo(7), 0.38, 3500, 11000, 0.45, 0.5);
    s.pluck('harp', top - 3, 0.8 * s.tempo, 0.7, { pan: 0.3 });
    s.pluck('harp', top - 5, 0.93 * s.tempo, 0.6, { pan: 0.3 });
    s.pad(5, 0.2, 1.3, 0.7);
  },
  wolf: (s) => {
    const n = s.pick([-2, -3, -1]);
    s.glide(n, n + 6, 0, 0.9 * s.tempo, 0.8, -0.2);
    s.glide(n + 6, n + 4, 0.85 * s.tempo, 1.3 * s.tempo, 0.7, 0.2);
    s.pad(-5, 0, 2 * s.tempo, 0.5);
  },
  cat: (s) => {
    s.glide(s.pick([7, 8]), s.pick([10, 11]), 0, 0.22, 0.6, s.pan());
    s.glide(s.pick([10, 11]), s.pick([6, 7]), 0.22 * s.tempo, 0.3, 0.6, s.pan());
    for (let k = 0; k < 8; k += 1) s.pluck('wood', -3, (0.7 + 0.05 * k) * s.tempo, 0.25, { decay: 0.2, pan: s.pan() });
  },
  hummingbird: (s) => {
    const n = s.pick([13, 14, 15]);
    for (let k = 0; k < 9; k += 1) {
      s.pluck('glass', n - (k % 3), 0.035 * k * s.tempo, 0.3 + 0.03 * (9 - k), { decay: 0.4, pan: s.pan() });
    }
    s.burst(6, 0, 7000, 12000, 0.3, 0.4);
  },
  bird: (s) => {
    const [a, b] = s.pick([
      [8, 11],
      [9, 12],
      [7, 10],
    ] as const);
    for (let k = 0; k < 3; k += 1) s.glide(a + k, b + k, 0.13 * k * s.tempo, 0.09, 0.55, s.pan());
    s.run(
      'glass',
      s.pick([
        [11, 13, 12, 14],
        [12, 14, 13, 15],
      ]),
      0.06,
      0.5,
      0.7,
    );
  },
  flowers: (s) => {
    const chord = s.pick([
      [7, 9, 10, 12, 14],
      [8, 10, 12, 13, 15],
      [6, 9, 11, 12],
      [7, 8, 10, 13, 14, 16],
    ]);
    const n = chord.length;
    chord.forEach((degree, k) => {
      const at = (0.055 * k + 0.03 * s.rnd()) * s.tempo;
      const level = 0.55 + 0.3 * s.rnd();
      s.bell(degree, at, level, 1.4 + 0.6 * s.rnd(), s.music.bright + 0.1, (k - n / 2) * 0.28);
    });
    s.pad(5, 0, 1.1, 0.7);
  },
  vine: (s) => {
    const seq = s.pick([
      [1, 2, 3, 5, 6, 8],
      [0, 2, 4, 5, 7, 9],
      [2, 3, 5, 6, 7, 9, 10],
      [1, 3, 4, 6, 8],
    ]);
    s.run('harp', seq, 0.085);
    s.bell(last(seq) + 2, (0.085 * seq.length + 0.1) * s.tempo, 0.8, 2, s.music.bright, 0.2);
    s.burst(3 + s.upTo(3), 0.55, 4500, 10000, 0.5, 0.5);
  },
  rain: (s) => {
    const count = 3 + s.upTo(2);
    for (let k = 0; k < count; k += 1) {
      const degree = 7 + s.upTo(6);
      const at = k * (0.1 + 0.14 * s.rnd()) * s.tempo;
      s.pluck('glass', degree, at, 0.6, { decay: 0.7 + 0.5 * s.rnd(), pan: s.pan() });
    }
  },
  ocean: (s) => {
    s.whoosh(0, 2.2 * s.tempo, 700, 0.9, s.pan());
    s.pad(-6, 0, 2.2 * s.tempo, 0.9);
    s.whoosh(1.4 * s.tempo, 1.6 * s.tempo, 500, 0.6, s.pan());
  },
  candle: (s) => {
    s.bell(s.pick([4, 3, 5, 6]), 0, 1, 1.6 + 0.8 * s.rnd(), 0.3);
    s.burst(3 + s.upTo(3), 0.05, 2500, 6000, 0.35, 0.6);
    s.whoosh(0, 0.8, 1500 + 700 * s.rnd(), 0.3, 0);
  },
  breeze: (s) => {
    const [a, b] = s.pick([
      [11, 9],
      [12, 10],
      [10, 12],
      [9, 11],
    ] as const);
    const length = 0.9 + 0.5 * s.rnd();
    const hz = 2000 + 900 * s.rnd();
    s.whoosh(0, length, hz, 0.9, s.chance(0.5) ? 0.5 : -0.5);
    s.pluck('glass', a, 0.3 * s.tempo, 0.6, { decay: 1.4, pan: -0.4 });
    s.pluck('glass', b, 0.5 * s.tempo, 0.5, { decay: 1.4, pan: 0.4 });
  },
  chain: (s) => {
    const chord = s.pick([
      [4, 6, 7, 9, 11],
      [5, 7, 9, 10],
      [3, 6, 8, 9, 12],
      [4, 7, 8, 11],
    ]);
    chord.forEach((degree, k) => {
      const at = 0.07 * k * s.tempo;
      s.pluck('wood', degree, at, 1.1, { pan: s.pan() });
      s.pluck('glass', degree, at, 0.35, { decay: 0.5, pan: s.pan(), ratio: 2.01 });
    });
  },
  spiral: (s) => {
    const n = 7 + s.upTo(3);
    const base = s.upTo(3);
    const back = s.chance(0.4);
    for (let k = 0; k < n; k += 1) {
      const kind = s.colourOr('harp');
      const degree = back && k > n / 2 ? base + n - k : base + k;
      s.pluck(kind, degree, 0.07 * k * s.tempo, 0.6 + 0.04 * k, { pan: 0.7 * Math.sin(0.9 * k) });
    }
    s.pad(7, 0.1, 1.2, 0.6);
  },
  crystals: (s) => {
    const picked = s.pick([
      [5, 7, 9, 12],
      [6, 9, 11, 13],
      [4, 7, 10, 12],
      [5, 8, 9, 14],
    ]);
    const seq = s.chance(0.4) ? [...picked].reverse() : picked;
    seq.forEach((degree, k) => {
      s.pluck('glass', degree, 0.035 * k * s.tempo, 0.9, { decay: 2.4 + 0.8 * s.rnd(), pan: (k - 1.5) * 0.3 });
    });
    s.burst(5 + s.upTo(5), 0.05, 6000, 12000, 0.6, 0.6);
  },
  strobe: (s) => {
    const degree = s.pick([5, 6]);
    for (const at of [0, 0.5, 1, 1.5]) s.bell(degree, at, 0.5, 0.5, 0.6, s.pan());
  },
  flash: (s) => {
    s.glide(2, 10, 0, 0.22 * s.tempo, 0.6, s.pan());
    s.bell(s.pick([11, 12]), 0.2 * s.tempo, 0.7, 1.2, 0.9, s.pan());
    s.burst(6, 0.22, 7000, 13000, 0.5, 0.4);
  },
  oak: (s) => {
    s.pluck('wood', s.pick([-5, -4]), 0, 0.9, { decay: 1.2, pan: s.pan() });
    s.bell(s.pick([2, 3]), 0.2 * s.tempo, 0.7, 2, 0.3, s.pan());
    s.whoosh(0.1, 1.4 * s.tempo, 2200, 0.5, s.pan());
  },
  sand: (s) => {
    s.burst(8 + s.upTo(5), 0, 5000, 12000, 0.7, 0.6);
    const kind = s.colourOr('harp');
    s.pluck(kind, s.pick([3, 2, 4, 5]), 0.1, 0.5);
  },
  cliff: (s) => {
    s.pluck('wood', s.pick([-6, -5]), 0, 1, { decay: 1.2, pan: s.pan() });
    s.burst(6 + s.upTo(3), 0.25, 1200, 3500, 0.6, 0.5);
    s.bell(s.pick([-4, -3]), 0.35 * s.tempo, 0.6, 2, 0.2, s.pan());
  },
  log: (s) => {
    s.pluck('wood', s.pick([-4, -3, -5]), 0, 0.9, { decay: 0.9, pan: s.pan() });
    s.pad(-6, 0.05, 1.2 * s.tempo, 0.5);
  },
  stone: (s) => {
    s.burst(2, 0, 3000, 6000, 0.15, 0.35);
    s.bell(s.pick([-1, 0, 2]), 0.08, 0.9, 2.2, 0.3, s.pan());
    const kind = s.colourOr('glass');
    s.pluck(kind, s.pick([-3, -2, -4]), 0.3 * s.tempo, 0.5);
  },
  granite: (s) => {
    s.run(
      'wood',
      s.pick([
        [-3, -1],
        [-2, 0],
        [-4, -2, 0],
      ]),
      0.11,
      0,
      1.1,
    );
    s.burst(8 + s.upTo(3), 0.05, 3000, 7000, 0.45, 0.55);
  },
  quartz: (s) => {
    const chord = s.pick([
      [3, 6, 8, 11],
      [4, 7, 9, 12],
      [2, 5, 8, 10],
    ]);
    chord.forEach((degree, k) => s.bell(degree, 0.06 * k * s.tempo, 0.6, 2.8, 0.8, (k - 1.5) * 0.3));
    s.burst(6 + s.upTo(3), 0.1, 8000, 13000, 0.7, 0.5);
  },
  diamond: (s) => {
    s.bell(s.pick([11, 12, 13]), 0, 0.7, 2.4, 1, s.pan());
    s.bell(s.pick([14, 15]), 0.18 * s.tempo, 0.5, 2.2, 1, s.pan());
    s.burst(8, 0, 8000, 14000, 0.8, 0.5);
  },
  opal: (s) => {
    s.glide(3, 8, 0, 0.5 * s.tempo, 0.6, s.pan());
    s.glide(8, 5, 0.45 * s.tempo, 0.5 * s.tempo, 0.45, s.pan());
    s.burst(6, 0.1, 5000, 12000, 0.9, 0.4);
  },
};
