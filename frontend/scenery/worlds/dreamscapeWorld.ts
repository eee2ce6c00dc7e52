import type { Scene, SceneItem, SceneShape } from '../../model/Scene';
import { sceneShapes as s } from '../sceneShapes';
import { behaviour, draws, group, H, light, pt, sceneOf, u, W } from './worldKit';

const r = Math.min(0.1 * W, 0.19 * H);
const ringX = 0.64 * W;
const ringY = 0.33 * H;
const horizon = 0.64 * H;

const ribbons = [
  { base: 0.13, amp: 0.045, length: 1.3, rate: 0.07, colour: 0x6fe0c4, alpha: 1 },
  { base: 0.23, amp: 0.05, length: 0.95, rate: -0.052, colour: 0xc88cf0, alpha: 0.8 },
  { base: 0.33, amp: 0.035, length: 1.6, rate: 0.04, colour: 0x8fd8ff, alpha: 0.65 },
];

/** A still, mirror-like lake under aurorae and a glowing ring. */
export function dreamscapeWorld(): Scene {
  const d = draws(2718);
  const items: SceneItem[] = ribbons.map((ribbon, k) => behaviour('aurora-ribbon', { ...ribbon, phase: d.range(0, 6) }, `aurora-${k}`));
  items.push(
    light(ringX, ringY, 4.6 * r, 4.6 * r, '214,255,230', 0.378, { pulse: 0.31 }),
    light(ringX, ringY, 2.7 * r, 2.7 * r, '255,244,205', 0.45, { pulse: 0.31 }),
    group(ringX, ringY, [s.ring(0, 0, u(1.32 * r), u(1.24 * r), '#E9FFF3', u(1.2), 0.5)], { r: 0.34, life: { sway: { amp: 0.05, rate: 0.037, wind: 0 } } }),
    group(
      ringX,
      ringY,
      [
        s.ell(0, 0, u(0.94 * r), u(r), '#DFF8DC', 0.12),
        s.glow(0, 0, u(0.9 * r), u(0.9 * r), '245,255,206', 0.4),
        s.glow(0, 0, u(0.5 * r), u(0.5 * r), '255,255,235', 0.5),
        s.path(
          [pt(-0.8 * r, 0.55 * r), pt(-0.5 * r, 0.2 * r), pt(-0.1 * r, 0.25 * r), pt(0.2 * r, 0.5 * r), pt(0.3 * r, 0.6 * r), pt(-0.2 * r, 0.75 * r), pt(-0.8 * r, 0.55 * r)],
          '#A9D9A4',
          0.6,
        ),
        s.path(
          [pt(-0.1 * r, 0.7 * r), pt(0.2 * r, 0.35 * r), pt(0.6 * r, 0.3 * r), pt(0.85 * r, 0.5 * r), pt(0.6 * r, 0.8 * r), pt(0.2 * r, 0.85 * r), pt(-0.1 * r, 0.7 * r)],
          '#8EC99B',
          0.66,
        ),
        s.ring(0, 0, u(0.94 * r), u(r), '#FFF1C9', u(16), 0.1),
        s.ring(0, 0, u(0.94 * r), u(r), '#FFF6DD', u(7), 0.22),
        s.ring(0, 0, u(0.94 * r), u(r), '#FFFAF0', u(2.6), 0.96),
      ],
      { id: 'ring', r: -0.16, life: { sway: { amp: 0.035, rate: 0.045, wind: 0 } } },
    ),
    light(0.5 * W, 0.63 * H, 1.9 * W, 0.2 * H, '196,236,236', 0.9),
  );
  const spots = Array.from({ length: 9 }, () => ({ x: d.range(0.03, 0.97) * W, size: d.range(1.2, 2.4) }));
  items.push(
    group(
      0,
      0,
      spots.flatMap((p) => [s.glow(u(p.x), u(horizon - 3), u(p.size * 6), u(p.size * 4), '255,238,194', 0.5), s.ell(u(p.x), u(horizon - 3), u(p.size), u(p.size), '#FFF3D2')]),
    ),
    {
      t: 'band',
      id: 'mirror',
      y0: 0.64,
      y1: 1.74,
      stops: [
        [0, '#EAFAF4', 0.42],
        [0.1, '#E4F6F2', 0.2],
        [0.3, '#A0B9D7', 0.06],
        [0.6, '#5B6FA8', 0.12],
        [1, '#5062A0', 0.26],
      ],
    },
    group(0, horizon, [s.line([pt(-0.1 * W, 0), pt(1.1 * W, 0)], '#F2FFFB', u(1.2), 0.8)]),
    group(ringX, horizon + (horizon - ringY) * 0.62, [s.glow(0, 0, u(0.9 * r), u(1.6 * r), '244,255,226', 0.375)]),
    behaviour('door-light', { x: 0.64, y: 0.33, size: u(r), horizon: 0.64, tilt: -0.16 }),
  );
  for (let i = 0; i < 34; i += 1) {
    const under = i < 18;
    const x = under ? ringX + d.range(-0.8, 0.8) * r : d.range(0, 1) * W;
    const y = under ? horizon + d.range(0.2, 1.6) * r : d.range(0.66, 0.98) * H;
    const len = d.range(2, 6);
    items.push(
      group(x, y, [s.line([pt(-len, 0), pt(len, 0)], under ? '#FFF6DC' : '#DFF7FF', u(1.2), 0.6)], {
        life: { twinkle: { rate: d.range(0.4, 1.4), phase: d.next() } },
      }),
    );
  }
  const reflections: SceneShape[] = spots.map((p) => s.ell(u(p.x), u(horizon + 3 + 4 * p.size), u(p.size * 0.8), u(p.size * 4), '#FFF3D2', 0.26));
  items.push(group(0, 0, reflections), behaviour('floor-reflections', { horizon: 0.64 }), behaviour('wisps', { count: 8, seed: 2719, horizon: 0.64 }));
  const front: SceneItem[] = [
    light(-0.02 * W, 0.9 * H, 0.2 * H, 0.2 * H, '190,255,225', 0.16, { life: { wander: { rx: u(30), ry: u(18), rate: 0.05 } } }),
    light(1.03 * W, 0.84 * H, 0.24 * H, 0.24 * H, '205,235,255', 0.16, { life: { wander: { rx: u(30), ry: u(18), rate: 0.05 } } }),
  ];
  return sceneOf(2718, 'dreamscape', items, front);
}
