import type { Scene, SceneItem, SceneShape } from '../../model/Scene';
import { hillCurve } from '../behaviours/hillCurve';
import { sceneShapes as s } from '../sceneShapes';
import { behaviour, draws, fillUnder, group, H, kit, light, pt, sceneOf, u, W } from './worldKit';

const vanishX = 0.37 * W;
const horizon = 0.5 * H;

function leaf(x: number, y: number, angle: number, size: number, c: string): SceneShape[] {
  const tip: [number, number] = [x + Math.cos(angle) * size, y + Math.sin(angle) * size];
  const side = (k: number): [number, number] => [
    x + Math.cos(angle) * size * 0.5 - Math.sin(angle) * size * 0.28 * k,
    y + Math.sin(angle) * size * 0.5 + Math.cos(angle) * size * 0.28 * k,
  ];
  return [
    s.path(
      kit.outline(pt(x, y), [
        ['q', pt(...side(1)), pt(...tip)],
        ['q', pt(...side(-1)), pt(x, y)],
      ]),
      c,
    ),
    s.line([pt(x, y), pt(...tip)], '#5F8F5C', u(0.8), 0.7),
  ];
}

/** An orchard avenue in the early sun. */
export function dawnWorld(): Scene {
  const d = draws(1492);
  const sunX = 0.19 * W;
  const sunY = 0.17 * H;
  const farRidge = hillCurve(0.485, 0.018, 14920, W, H);
  const nearRidge = hillCurve(0.505, 0.014, 14921, W, H);
  const items: SceneItem[] = [
    light(sunX, sunY, 0.9 * W, 0.85 * H, '255,233,178', 0.55, { pulse: 0.27 }),
    light(sunX, sunY, 0.28 * W, 0.28 * W, '255,246,214', 0.9, { pulse: 0.27 }),
    group(sunX, sunY, [s.ell(0, 0, u(22), u(22), '#FFFBE6')], { id: 'sun' }),
    group(0, 0, [fillUnder(farRidge, -0.05 * W, 1.05 * W, 16, 0.56 * H, '#CFE0C9', 0.9), fillUnder(nearRidge, -0.05 * W, 1.05 * W, 16, 0.56 * H, '#BFD6B6', 0.9)], {
      id: 'ridges',
    }),
    light(vanishX, horizon, 1.3 * W, 0.3 * H, '255,244,206', 0.85),
    {
      t: 'band',
      id: 'meadow',
      y0: 0.5,
      y1: 1.7,
      stops: [
        [0, '#EAF0C6'],
        [0.12, '#DBE9B2'],
        [0.36, '#C3DC9B'],
        [0.62, '#A9CC84'],
        [1, '#98C076'],
      ],
    },
    group(
      vanishX,
      horizon,
      [-0.9, -0.3, 0.35, 1].map((k, i) => {
        const spread = 0.12;
        const far = 1.2 * H;
        return s.poly(
          [pt(0, 0), pt(Math.sin(k - spread) * far, Math.cos(k - spread) * far), pt(Math.sin(k + spread) * far, Math.cos(k + spread) * far)],
          i % 2 ? '#F3F6CF' : '#8FBF74',
          0.06,
        );
      }),
    ),
  ];
  const trees: SceneShape[] = [];
  for (let i = 0; i < 70; i += 1) {
    const x = d.range(-0.02, 1.02) * W;
    const y = horizon + d.range(-2, 3);
    const size = d.range(4, 9) * (1 - 0.5 * Math.exp(-(((x - vanishX) / 150) ** 2)));
    trees.push(s.line([pt(x, y), pt(x, y - size)], '#B9AD94', u(1)), s.ell(u(x), u(y - size * 1.2), u(size * 0.75), u(size * 0.8), d.next() < 0.5 ? '#B4CDB0' : '#C1D8B6'));
  }
  items.push(group(0, 0, trees, { id: 'far-trees' }));
  for (let i = 0; i < 30; i += 1) {
    const depth = d.range(0.05, 1);
    const x = vanishX + (d.range(-1.1, 1.6) * W - vanishX) * depth;
    const y = horizon + (H - horizon) * depth;
    const rate = d.range(0.08, 0.2);
    const w = 20 + 90 * depth;
    items.push(
      group(x, y, [s.ell(0, 0, u(w), u(w * 0.16), '#FFF3C0', 0.227), s.ell(u(w * 0.15), 0, u(w * 0.5), u(w * 0.08), '#FFFBE4', 0.227)], {
        life: { wander: { rx: u(12 * depth), ry: 0, rate }, twinkle: { rate: 1.7 * rate } },
      }),
    );
  }
  items.push(behaviour('fruit-trees', { seed: 1492, vanishX: 0.37, horizon: 0.5, reachLeft: -0.3, reachRight: 1.3 }));

  const leaves = draws(24462);
  const branch = kit.bend(pt(-20, -10), pt(120, 40), pt(250, 58), 10);
  const shapes: SceneShape[] = [s.line(branch, '#7D6049', u(5.5), undefined, true), s.line(kit.bend(pt(120, 40), pt(150, 70), pt(170, 96), 4), '#7D6049', u(3), undefined, true)];
  for (let k = 0; k < 9; k += 1) {
    const along = branch[1 + k]!;
    const angle = leaves.range(0.3, 2.6);
    shapes.push(...leaf(along[0] * 7.2, along[1] * 7.2, angle, leaves.range(16, 28), leaves.next() < 0.5 ? '#7FAE6C' : '#9CC47C'));
  }
  shapes.push(
    s.line([pt(150, 52), pt(152, 74)], '#7D6049', u(1.2)),
    s.ell(u(152), u(80), u(7), u(7), '#E8B64A'),
    s.ell(u(150), u(77), u(2), u(2), '#FFD9C8'),
    s.line([pt(205, 58), pt(206, 80)], '#7D6049', u(1.2)),
    s.ell(u(206), u(86), u(7.5), u(7.5), '#D9534F'),
    s.ell(u(204), u(83), u(2), u(2), '#FFD9C8'),
  );
  return sceneOf(1492, 'dawn', items, [group(0, 0, shapes, { life: { sway: { amp: 0.008, rate: 0.36, wind: 0 } } })]);
}
