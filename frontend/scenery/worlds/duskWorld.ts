import type { Scene, SceneItem, SceneShape } from '../../model/Scene';
import { sceneShapes as s } from '../sceneShapes';
import { behaviour, cloudDrift, draws, fillUnder, group, H, kit, light, lineAlong, pt, sceneOf, u, W, type Draws } from './worldKit';

const horizon = 0.43 * H;
const quay = (x: number) => H * (0.79 + (0.15 * x) / W + 0.02 * Math.sin((3.1 * x) / W + 0.6));
const towerX = 0.69 * W;
const lampY = 0.255 * H;

function headland(d: Draws): SceneShape[] {
  const shapes: SceneShape[] = [
    s.poly(
      [
        pt(-0.05 * W, horizon + 6),
        pt(-0.05 * W, horizon - 34),
        pt(0.06 * W, horizon - 40),
        pt(0.14 * W, horizon - 26),
        pt(0.24 * W, horizon - 12),
        pt(0.31 * W, horizon - 3),
        pt(0.34 * W, horizon + 6),
      ],
      '#C9D3DA',
      0.92,
    ),
    s.poly([pt(-0.05 * W, horizon + 6), pt(-0.05 * W, horizon - 16), pt(0.1 * W, horizon - 14), pt(0.22 * W, horizon - 4), pt(0.27 * W, horizon + 6)], '#D6DEE3', 0.8),
  ];
  for (let i = 0; i < 9; i += 1) {
    const x = (0.04 + 0.028 * i + d.range(-0.006, 0.006)) * W;
    const tall = d.range(16, 30);
    const base = horizon + 4;
    shapes.push(s.line([pt(x, base), pt(x, base - tall)], '#B4C1CC', u(1)), s.poly([pt(x + 1, base - tall + 2), pt(x + 1, base - 4), pt(x + tall * 0.4, base - 4)], '#E4E6E2'));
  }
  return shapes;
}

function moleShapes(): SceneShape[] {
  const top = horizon + 0.008 * H;
  const shapes: SceneShape[] = [
    s.poly([pt(0, top), pt(0.91 * W, top - 4), pt(0.91 * W, top + 14), pt(0, top + 12)], '#D0C8BB', 0.96),
    s.poly([pt(0, top + 6), pt(0.91 * W, top + 4), pt(0.91 * W, top + 14), pt(0, top + 12)], '#B8AFA1'),
    s.line([pt(0, top), pt(0.91 * W, top - 4)], '#FDF8EA', u(1.2)),
  ];
  for (let k = 0; k < 4; k += 1) {
    const x = 0.06 * W + k * 0.07 * W;
    shapes.push(s.line([pt(x, top), pt(x, top - 12)], '#B8AFA1', u(1)), s.ell(u(x), u(top - 13), u(2), u(2), '#FFF0C6'));
  }
  return shapes.map((shape) => shape).map((shape) => ('pts' in shape ? { ...shape, pts: shape.pts.map(([x, y]) => [x, y - u(top)] as const) } : { ...shape, y: shape.y - u(top) }));
}

function towerShapes(): SceneShape[] {
  const foot = horizon + 0.008 * H - lampY;
  const shapes: SceneShape[] = [s.poly([pt(-13, foot), pt(-8, 10), pt(8, 10), pt(13, foot)], '#F1E6D0')];
  for (const f of [0.3, 0.6]) {
    const y = 10 + (foot - 10) * f;
    const half = 8 + 5 * f;
    shapes.push(s.poly([pt(-half, y), pt(half, y), pt(half + 0.6, y + 10), pt(-half - 0.6, y + 10)], '#C97F66'));
  }
  shapes.push(
    s.poly([pt(-12, 10), pt(12, 10), pt(12, 13), pt(-12, 13)], '#CAA769'),
    s.poly([pt(-6, -6), pt(6, -6), pt(6, 10), pt(-6, 10)], '#FFE6A0'),
    s.poly([pt(-9, -6), pt(0, -16), pt(9, -6)], '#C97F66'),
  );
  return shapes;
}

function boatShapes(): SceneShape[] {
  return [
    s.path(
      kit.outline(pt(-16, 0), [
        ['l', pt(16, 0)],
        ['q', pt(12, 6), pt(6, 7)],
        ['l', pt(-10, 7)],
        ['q', pt(-15, 5), pt(-16, 0)],
      ]),
      '#C97F66',
    ),
    s.line([pt(0, 0), pt(0, -30)], '#A08A6C', u(1)),
    s.poly([pt(1, -28), pt(1, -3), pt(15, -3)], '#F1E6D0'),
    s.poly([pt(-1, -24), pt(-1, -3), pt(-11, -3)], '#F7EFDD', 0.94),
    s.poly([pt(-14, 9), pt(14, 9), pt(10, 11), pt(-10, 11)], '#C97F66', 0.24),
  ];
}

/** A harbour at dusk: a lighthouse, a quay and boats that come to the user's strokes. */
export function duskWorld(): Scene {
  const d = draws(1851);
  const items: SceneItem[] = [
    {
      t: 'band',
      y0: -0.19,
      y1: 0.45,
      stops: [
        [0, '#EEECE2', 0],
        [0.55, '#F0EADA', 0.55],
        [1, '#F4ECDA', 0.92],
      ],
    },
    light(0.6 * W, 0.38 * H, 1.5 * W, 0.6 * H, '255,240,212', 0.62),
  ];
  for (let k = 0; k < 12; k += 1) {
    const size = d.range(60, 130);
    const shapes: SceneShape[] = [];
    for (let p = 0; p < 5; p += 1) {
      const x = (p - 2) * size * 0.45 + d.range(-10, 10);
      const y = d.range(-0.2, 0.1) * size;
      const r = size * d.range(0.35, 0.55);
      shapes.push(
        s.glow(u(x), u(y + r * 0.25), u(r * 1.3), u(r * 0.8), '244,220,190', 0.5),
        s.glow(u(x), u(y + r * 0.1), u(r * 1.1), u(r * 0.7), '204,213,220', 0.4),
        s.glow(u(x), u(y - r * 0.1), u(r), u(r * 0.6), '253,249,240', 0.85),
      );
    }
    shapes.push(s.ell(0, 0, u(size * 1.1), u(size * 0.3), '#FFFFFF', 0.001));
    const y = d.range(-0.22, 0.33) * H;
    items.push(group(0, y, shapes, { id: `cloud-${k}`, life: cloudDrift(d.range(0.7, 2.3), d.range(0, 2.2 * W), 2.2 * W, 0.6 * W) }));
  }
  items.push(
    {
      t: 'band',
      id: 'sea',
      y0: 0.43,
      y1: 2.13,
      stops: [
        [0, '#EBE8DD'],
        [0.035, '#DEDFDA'],
        [0.1, '#CBD2D2'],
        [0.2, '#B9C4C9'],
        [0.32, '#ADB9C2'],
        [1, '#A8B4BF'],
      ],
    },
    light(0.55 * W, 0.434 * H, 1.9 * W, 0.13 * H, '255,246,226', 0.85),
    group(0, 0, headland(d), { id: 'headland' }),
    group(towerX, horizon + 0.008 * H, moleShapes(), { id: 'mole' }),
    group(towerX, lampY, [], { lit: [s.glow(0, 0, u(70), u(70), '255,228,166', 0.7), s.glow(0, 0, u(22), u(22), '255,243,206', 0.95)], wake: s.wake(['any'], 1000, 0.9, 0.03) }),
    group(towerX, lampY, towerShapes(), { id: 'lighthouse' }),
    group(0, 0.44 * H, boatShapes(), { s: 0.8, life: { drift: { speed: u(2.4), start: u(0.15 * W), span: u(2.4 * W) } } }),
    light(0, 0.424 * H, 1.1 * W, 0.1 * H, '255,250,240', 0.8, { life: cloudDrift(2.6, d.range(0, 2.4 * W), 2.4 * W, 0.6 * W) }),
    light(0, 0.442 * H, 0.8 * W, 0.08 * H, '255,250,240', 0.55, { life: cloudDrift(-2, d.range(0, 2.4 * W), 2.4 * W, 0.6 * W) }),
    light(0, 0.426 * H, 0.9 * W, 0.08 * H, '255,250,240', 0.7, { life: cloudDrift(3.4, d.range(0, 2.4 * W), 2.4 * W, 0.6 * W) }),
    behaviour('lighthouse-beam', { x: 0.69, y: lampY / H, reach: 0.62 }),
  );
  for (const [rx, rate] of [
    [26, 0.09],
    [-34, 0.07],
  ] as const) {
    const streaks: SceneShape[] = [];
    for (let i = 0; i < 65; i += 1) {
      const y = horizon + (H - horizon) * d.next() ** 1.6 + 4;
      const x = d.range(-0.05, 1.05) * W;
      const len = d.range(10, 40) * (0.4 + (y - horizon) / (H - horizon));
      streaks.push(s.line([pt(x - len / 2, y), pt(x + len / 2, y)], '#FFFFFF', u(1), d.range(0.12, 0.3)));
    }
    items.push(group(0, 0, streaks, { life: { wander: { rx: u(rx), ry: 0, rate } } }));
  }
  items.push(group(towerX, 0.5 * H, [s.glow(0, 0, u(40), u(90), '255,234,182', 0.35), s.glow(0, 0, u(12), u(60), '255,246,216', 0.5)]));
  for (let i = 0; i < 44; i += 1) {
    const near = i < 26;
    const x = near ? towerX + d.range(-40, 40) : d.range(0, 1) * W;
    const y = near ? d.range(0.45, 0.62) * H : d.range(0.45, 0.8) * H;
    const len = d.range(3, 7);
    items.push(
      group(x, y, [s.line([pt(-len, 0), pt(len, 0)], near ? '#FFF6DC' : '#FFFFFF', u(1.2), near ? 0.36 : 0.18)], {
        life: { twinkle: { rate: d.range(0.5, 1.2), phase: d.next() } },
      }),
    );
  }
  items.push(behaviour('water-glints', { horizon: 0.43 }), behaviour('boats', { seed: 1851, horizon: 0.43, quayBase: 0.79, quayRun: 0.15, quayWave: 0.02 }));
  const quayShapes: SceneShape[] = [
    fillUnder(quay, -0.05 * W, 1.05 * W, 16, 1.05 * H, '#EEE3CD'),
    fillUnder((x) => quay(x) + 8, -0.05 * W, 1.05 * W, 16, 1.05 * H, '#E6D8BD', 0.85),
    fillUnder((x) => quay(x) + 26, -0.05 * W, 1.05 * W, 16, 1.05 * H, '#DCCAA9', 0.6),
    lineAlong(quay, -0.05 * W, 1.05 * W, 16, '#FFF8EA', 1.4, 0.8),
  ];
  for (let x = 0; x < W; x += 46) quayShapes.push(s.line([pt(x, quay(x) + 10), pt(x + 30, quay(x + 30) + 40)], '#CDBB98', u(1), 0.45));
  for (let k = 0; k < 7; k += 1) {
    const x = (0.06 + 0.13 * k) * W;
    const y = quay(x) + 4;
    quayShapes.push(
      s.poly([pt(x - 4, y), pt(x - 4, y - 10), pt(x + 4, y - 10), pt(x + 4, y)], '#9A8468'),
      s.ell(u(x), u(y - 10), u(5), u(2), '#B59C7C'),
      s.line([pt(x + 4, y - 7), pt(x + 30, y - 2), pt(x + 60, y - 6)], '#C8B38C', u(1.2), 0.8, true),
    );
  }
  const postX = 0.2 * W;
  quayShapes.push(
    s.line([pt(postX, quay(postX) + 2), pt(postX, quay(postX) - 70)], '#7E6E5C', u(2)),
    s.glow(u(postX), u(quay(postX) - 74), u(24), u(24), '255,228,166', 0.7),
    s.ell(u(postX), u(quay(postX) - 74), u(3.5), u(4.5), '#FFF0C6'),
  );
  items.push(group(0, 0, quayShapes, { id: 'quay' }));
  for (const bird of [
    [0.3, 0.2, 0.16, 0.05, 0.06, 1.3],
    [0.44, 0.13, 0.12, 0.035, -0.05, 1],
    [0.15, 0.31, 0.1, 0.03, 0.075, 0.9],
  ] as const) {
    const [x, y, rx, ry, rate, size] = bird;
    items.push(behaviour('soaring-bird', { x, y, rx, ry, rate, size, phase: d.range(0, 6.2832), wobble: 1.3, colour: 0x8696a8 }));
  }
  const flags = ['#C97F66', '#F1E6D0', '#DFB561', '#7B9BB3', '#FAF4E6', '#C97F66', '#DFB561', '#F1E6D0'];
  const rope = (k: number): [number, number] => [-k * 34, k * 14 + 8 * Math.sin((k / 8) * Math.PI)];
  const bunting: SceneShape[] = [
    s.line(
      Array.from({ length: 9 }, (_, k) => pt(...rope(k + 0.3))),
      '#8A7B68',
      u(1.2),
      0.8,
      true,
    ),
  ];
  flags.forEach((c, k) => {
    const [x, y] = rope(k + 0.8);
    bunting.push(s.poly([pt(x - 10, y - 4), pt(x + 10, y + 4), pt(x - 2, y + 22)], c));
  });
  return sceneOf(1851, 'dusk', items, [group(W + 10, -10, bunting, { life: { sway: { amp: 0.006, rate: 0.4, wind: 0 } } })]);
}
