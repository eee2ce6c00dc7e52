import type { Scene, SceneItem, SceneShape } from '../../model/Scene';
import { sceneShapes as s } from '../sceneShapes';
import { behaviour, cloudDrift, draws, group, H, pt, sceneOf, u, W } from './worldKit';

const hills = [
  { e: 0.9, n: 0.05, c: '#1D2848', i: 0 },
  { e: 0.95, n: 0.04, c: '#131B34', i: 1.7 },
];

/** Stars, a moon, faint clouds, dark hills and fireflies. */
export function nightWorld(): Scene {
  const d = draws(1999);
  const items: SceneItem[] = [];
  for (let i = 0; i < 230; i += 1) {
    const x = d.next() * W;
    const y = d.next() * 0.86 * H;
    const rate = d.range(0.6, 2.4);
    const phase = d.next();
    const r = 0.4 + d.next() ** 3 * 1.7;
    items.push(group(x, y, [s.ell(0, 0, u(r), u(r), r > 1.4 ? '#FFF4D6' : '#DFE8FF')], { life: { twinkle: { rate, phase } } }));
  }
  items.push(
    group(
      0.2 * W,
      0.2 * H,
      [
        ...Array.from({ length: 10 }, (_, k) => s.ell(0, 0, u(48 + 20 * k), u(48 + 20 * k), '#DFE6FF', 0.035)),
        s.ell(0, 0, u(46), u(46), '#F6F1DC'),
        ...(
          [
            [-14, -10, 9],
            [12, 8, 12],
            [-6, 20, 6],
            [18, -18, 5],
          ] as const
        ).map(([x, y, r]) => s.ell(u(x), u(y), u(r), u(r), '#E3DCC0', 0.7)),
      ],
      { id: 'moon' },
    ),
  );
  for (let k = 0; k < 6; k += 1) {
    const count = 6 + Math.floor(d.next() * 3);
    const shapes: SceneShape[] = Array.from({ length: count }, (_, j) =>
      s.ell(u((j - count / 2) * d.range(34, 52)), u(d.range(-6, 6)), u(d.range(50, 110)), u(d.range(7, 14)), '#AAB7E0', 0.12),
    );
    const y = d.range(0.14, 0.64) * H;
    const speed = d.range(3, 9);
    const start = d.range(0, 1980);
    items.push(group(0, y, shapes, { id: `cloud-${k}`, life: cloudDrift(speed, start, 1980, 350) }));
  }
  for (const hill of hills) {
    const points: [number, number][] = [[-512, H + 40]];
    for (let x = -512; x <= 1792.5 + 1e-9; x += 39.724) {
      points.push([x, H * hill.e - H * hill.n * Math.sin((5 * x) / W + hill.i) - 0.3 * H * hill.n * Math.sin((13 * x) / W + hill.i)]);
    }
    points.push([1792.5, H + 40]);
    items.push(
      group(0, 0, [
        s.poly(
          points.map(([x, y]) => pt(x, y)),
          hill.c,
          0.96,
        ),
      ]),
    );
  }
  for (let i = 0; i < 14; i += 1) {
    const x = d.range(0.04, 0.96) * W;
    const y = d.range(0.78, 0.92) * H;
    const wander = { rx: u(d.range(30, 100)), ry: u(d.range(14, 44)), rate: d.range(0.15, 0.4) };
    items.push(
      group(x, y, [s.glow(0, 0, u(7), u(7), '246,229,138', 0.1), s.ell(0, 0, u(1.6), u(1.6), '#FFF3A8', 0.7)], {
        life: { wander, twinkle: { rate: 1.3 } },
      }),
    );
  }
  items.push(behaviour('shooting-star', { every: 15, lasts: 1.2 }));
  return sceneOf(1999, 'night', items);
}
