import type { Scene, SceneItem, SceneShape } from '../../model/Scene';
import { coralHues, standingCoral, type CoralKind } from '../behaviours/coralKit';
import { sceneShapes as s } from '../sceneShapes';
import { behaviour, draws, group, H, light, moved, pt, sceneOf, u, W, type Draws } from './worldKit';

const t = Math.min(H, 0.62 * W);
const f = 0.2 * t;
const hue = (i: number) => coralHues[i]![0];

const mounds: readonly (readonly [number, number, number, number, CoralKind])[] = [
  [0.04, 0.655, 0.06, 1, 'dome'],
  [0.135, 0.675, 0.042, 2, 'dome'],
  [0.085, 0.698, 0.03, 0, 'beads'],
  [0.21, 0.66, 0.05, 1, 'pipes'],
  [0.285, 0.705, 0.02, 4, 'beads'],
  [-0.14, 0.665, 0.07, 2, 'dome'],
  [-0.05, 0.69, 0.04, 0, 'pipes'],
  [-0.3, 0.68, 0.055, 3, 'dome'],
  [-0.42, 0.66, 0.06, 1, 'pipes'],
  [1.02, 0.67, 0.052, 0, 'dome'],
  [1.12, 0.695, 0.036, 2, 'beads'],
  [1.26, 0.66, 0.066, 1, 'dome'],
  [1.4, 0.68, 0.05, 3, 'pipes'],
  [0.5, 0.625, 0.026, 2, 'dome'],
  [0.57, 0.64, 0.02, 1, 'beads'],
];
const frontCorals: readonly (readonly [number, number, number, number, CoralKind])[] = [
  [-0.012, 1, 0.1, 0, 'dome'],
  [0.075, 1.015, 0.058, 3, 'dome'],
  [0.04, 1.03, 0.06, 2, 'beads'],
  [0.975, 1, 0.07, 1, 'dome'],
  [0.93, 1.02, 0.075, 5, 'pipes'],
];

function rippleRows(d: Draws, first: number): SceneShape[] {
  const out: SceneShape[] = [];
  for (let row = first; row < first + 5; row += 1) {
    const y = (0.62 + row * 0.025) * H;
    for (let x = -0.1 * W + d.range(0, 60); x < 1.1 * W; x += d.range(70, 140)) {
      const len = d.range(30, 70) * (y / (0.7 * H));
      const pts = [pt(x, y), pt(x + len / 3, y - 3), pt(x + (2 * len) / 3, y + 1), pt(x + len, y - 2)];
      out.push(
        s.line(pts, '#C9966A', u(1.2), 0.3, true),
        s.line(
          pts.map(([px, py]) => [px, py - u(1.5)] as const),
          '#FFF4DA',
          u(1),
          0.4,
          true,
        ),
      );
    }
  }
  return out.slice(0, 400);
}

function tableTop(width: number, c: string, light0: string): SceneShape[] {
  const w = width / 2;
  return [
    s.ell(0, u(6), u(w), u(w * 0.16), '#8A5A7A', 0.16),
    s.ell(0, 0, u(w), u(w * 0.18), c),
    s.ell(0, u(-3), u(w * 0.9), u(w * 0.12), light0, 0.75),
    s.ell(u(-w * 0.25), u(-5), u(w * 0.35), u(w * 0.05), '#FFE1D2', 0.5),
  ];
}

/** A sunlit reef: a sandy seabed, corals that grow where strokes come, and drifting sea snow. */
export function reefWorld(): Scene {
  const d = draws(4207);
  const items: SceneItem[] = [];
  for (let k = 0; k < 9; k += 1) {
    const sign = k % 2 === 0 ? 1 : -1;
    items.push(
      light(0, (0.012 + 0.017 * (k % 5)) * H, W * (0.2 + 0.08 * (k % 3)), 0.028 * H, '255,252,236', 0.55, {
        life: { drift: { speed: u(sign * (0.006 + 0.002 * (k % 4)) * 1.5 * W), start: u(((0.137 * k + 0.05) % 1) * 1.5 * W), span: u(1.5 * W), margin: u(0.25 * W) } },
      }),
    );
  }
  items.push(
    {
      t: 'band',
      id: 'seabed',
      y0: 0.565,
      y1: 2.28,
      stops: [
        [0, '#DEE9F4', 0],
        [0.05, '#DEE9F4', 0.9],
        [0.14, '#E9DCCB'],
        [0.32, '#EED0A0'],
        [0.7, '#E8B886'],
        [1, '#DEA974'],
      ],
    },
    group(0, 0, rippleRows(d, 0)),
    group(0, 0, rippleRows(d, 5)),
    group(0, 0, rippleRows(d, 10)),
  );
  for (let k = 0; k < 9; k += 1) {
    const bright = k % 3 === 2;
    items.push(light(d.range(0, 1) * W, d.range(0.64, 0.98) * H, d.range(0.12, 0.3) * W, d.range(0.03, 0.06) * H, bright ? '255,244,214' : '226,172,120', bright ? 0.35 : 0.2));
  }
  const pebbles: SceneShape[] = [];
  const shells = ['#FFF1DC', '#F4CDB0', '#F2B9A8', '#E9D4B8'];
  for (let i = 0; i < 70; i += 1) {
    const x = d.range(-0.02, 1.02) * W;
    const y = d.range(0.63, 1) * H;
    const r = d.range(1.5, 4.5) * (y / (0.7 * H));
    pebbles.push(
      s.ell(u(x + 1), u(y + r * 0.4), u(r * 1.3), u(r * 0.6), '#A8774F', 0.3),
      s.ell(u(x), u(y), u(r * 1.2), u(r * 0.75), shells[i % 4]!),
      s.ell(u(x - r * 0.4), u(y - r * 0.3), u(r * 0.35), u(r * 0.22), '#FFFFFF', 0.7),
    );
  }
  items.push(group(0, 0, pebbles), light(0.5 * W, 0.585 * H, 2 * W, 0.26 * H, '226,239,252', 0.85), behaviour('caustic-net', { top: 0.605, seed: 91 }), {
    t: 'band',
    y0: 0.555,
    y1: 0.915,
    stops: [
      [0, '#E9DCCB', 0],
      [0.2, '#E9DCCB', 0.95],
      [0.5, '#EFD2A6', 0.55],
      [1, '#F2D9B0', 0],
    ],
  });
  const far: SceneShape[] = [];
  const farTones = ['#C3C9EC', '#B8C3E8', '#CABFE6', '#BFCDEC'];
  for (let i = 0; i < 16; i += 1) {
    const small = i >= 10;
    const x = d.range(-0.05, 1.05) * W;
    const y = d.range(0.62, 0.76) * H;
    const r = d.range(small ? 10 : 20, small ? 22 : 48);
    const c = small ? '#B4C4E6' : farTones[i % 4]!;
    const a = small ? 0.82 : 0.7;
    for (let b = 0; b < 3; b += 1) far.push(s.ell(u(x + (b - 1) * r * 0.7), u(y - r * (b === 1 ? 0.5 : 0.25)), u(r * (b === 1 ? 0.8 : 0.6)), u(r * (b === 1 ? 0.7 : 0.45)), c, a));
  }
  items.push(
    group(0, 0, far, { id: 'far-reef' }),
    behaviour('light-shafts', { x: 0.7, y: 0.7, reach: 22, seed: 4208 }),
    group(
      0,
      0,
      mounds.flatMap(([x, y, size, h, kind], i) => moved(standingCoral(kind, u(size * t), hue(h), i * 1.3), u(x * W), u(y * H))),
      { id: 'reef-mounds' },
    ),
  );
  const cx = 0.7 * W;
  const cy = 0.7 * H;
  const top = cy - 1.25 * f;
  const trunk = [pt(-0.22 * f, 0), pt(-0.2 * f, -0.6 * f), pt(-0.34 * f, -1.15 * f), pt(0.3 * f, -1.2 * f), pt(0.18 * f, -0.6 * f), pt(0.24 * f, 0)];
  items.push(
    group(cx, cy, [s.ell(0, u(4), u(1.3 * f), u(0.12 * f), '#8A5A7A', 0.16)]),
    group(
      cx - 0.9 * f,
      cy - 0.45 * f,
      [s.poly([pt(-0.07 * f, 0), pt(0.07 * f, 0), pt(0.1 * f, 0.45 * f), pt(-0.1 * f, 0.45 * f)], '#CF7A9B'), ...tableTop(0.8 * f, '#F1A0B8', '#FAC6D5')],
      { r: -0.05 },
    ),
    group(
      cx,
      cy,
      [
        s.poly(trunk, '#D9707A'),
        s.poly(
          trunk.map(([x, y]) => [x * 0.5 - u(0.04 * f), y] as const),
          '#EA8D85',
          0.75,
        ),
        ...moved(standingCoral('dome', u(0.22 * f), hue(0), 0.4), u(-0.42 * f), 0),
        ...moved(standingCoral('dome', u(0.16 * f), hue(1), 1.1), u(0.4 * f), 0),
        ...moved(standingCoral('dome', u(0.12 * f), hue(2), 2.3), u(0.1 * f), u(0.04 * f)),
      ],
      { id: 'great-coral' },
    ),
    group(cx, top, tableTop(2.2 * f, '#EF8479', '#F9B3A2'), { r: -0.035 }),
    light(cx, top - 0.25 * f, 3.3 * f, 1.8 * f, '255,236,200', 0.495, { pulse: 0.31 }),
    light(cx, top - 0.15 * f, 1.5 * f, 0.8 * f, '255,246,222', 0.54, { pulse: 0.31 }),
  );
  (
    [
      [0.09, 0, -0.5],
      [0.11, 1.9, 0.1],
      [0.075, 4.1, 0.6],
    ] as const
  ).forEach(([size, phase, along]) => {
    items.push(behaviour('table-anemone', { size: u(size * f), phase, x: (cx + along * f) / W, y: (top - 0.05 * f) / H }));
  });
  items.push(
    behaviour('living-coral', { seed: 4207, count: 132 }),
    behaviour('marine-snow', { seed: 4209, count: 84 }),
    behaviour('bubble-vent', { x: 0.31, y: 0.905, rate: 0.035, phase: 0.2, rise: 0.5 }),
    behaviour('bubble-vent', { x: 1.08, y: 0.84, rate: 0.028, phase: 0.7, rise: 0.46 }),
    behaviour('bubble-vent', { x: -0.24, y: 0.87, rate: 0.03, phase: 0.45, rise: 0.5 }),
  );
  const front = frontCorals.map(([x, y, size, h, kind], i) => group(x * W, y * H, standingCoral(kind, u(size * t), hue(h), 0.7 + i)));
  return sceneOf(4207, 'reef', items, front);
}
