import type { Scene, SceneItem, SceneShape } from '../../model/Scene';
import { duneLine } from '../behaviours/duneLine';
import { sceneShapes as s } from '../sceneShapes';
import { behaviour, cornerLeaves, draws, fillUnder, group, H, kit, light, lineAlong, pt, sceneOf, u, W, type Draws } from './worldKit';

const veils = [
  { base: 0.565, amp: 0.02, tilt: -0.02, seed: 12, skew: 0.75, count: 3, extra: 0, speed: 16, alpha: 0.42, lift: 0.008, flow: 2718 },
  { base: 0.65, amp: 0.036, tilt: 0.03, seed: 23, skew: 0.8, count: 4, extra: 3, speed: 28, alpha: 0.5, lift: 0.013, flow: 2719 },
  { base: 0.77, amp: 0.03, tilt: -0.03, seed: 31, skew: 0.75, count: 4, extra: 3, speed: 40, alpha: 0.55, lift: 0.018, flow: 2720 },
] as const;
const [farLine, middleLine, nearLine] = veils.map((v) => duneLine(v, W, H)) as [(x: number) => number, (x: number) => number, (x: number) => number];
const archX = 0.3 * W;

function mesa(x: number, top: number, width: number, foot: number, c: string): SceneShape[] {
  const w = width / 2;
  return [
    s.poly(
      [
        pt(x - w * 1.35, foot),
        pt(x - w * 1.05, top + 18),
        pt(x - w, top + 4),
        pt(x - w * 0.96, top),
        pt(x + w * 0.95, top),
        pt(x + w, top + 5),
        pt(x + w * 1.08, top + 20),
        pt(x + w * 1.4, foot),
      ],
      c,
      0.9,
    ),
    s.poly([pt(x - w * 0.96, top), pt(x + w * 0.95, top), pt(x + w * 0.9, top + 6), pt(x - w * 0.92, top + 5)], '#F3E6DC', 0.35),
  ];
}

function archShapes(): SceneShape[] {
  const base = 0.64 * H;
  const p = (x: number, y: number) => pt(x - archX, y - base);
  const body = kit.outline(p(archX - 120, base + 10), [
    ['q', p(archX - 118, base - 120), p(archX - 60, base - 150)],
    ['q', p(archX + 10, base - 175), p(archX + 80, base - 150)],
    ['q', p(archX + 132, base - 120), p(archX + 128, base + 10)],
    ['l', p(archX + 84, base + 10)],
    ['q', p(archX + 82, base - 92), p(archX + 4, base - 98)],
    ['q', p(archX - 72, base - 92), p(archX - 76, base + 10)],
    ['l', p(archX - 120, base + 10)],
  ]);
  const shapes: SceneShape[] = [s.path(body, '#E6AE90')];
  for (let i = 0; i < 5; i += 1) {
    const y = base - 146 + i * 11;
    const half = 62 + 12 * i;
    shapes.push(
      s.line(
        [p(archX - half, y + 14), p(archX - half / 3, y), p(archX + half / 2, y - 2), p(archX + half, y + 12)],
        i % 2 ? '#BE7E6C' : '#C98D7C',
        u(i % 2 ? 3 : 1.2),
        i % 2 ? 0.35 : 0.5,
        true,
      ),
    );
  }
  shapes.push(
    s.line([p(archX - 100, base - 120), p(archX - 10, base - 160), p(archX + 100, base - 124)], '#F7D6B8', u(4), 0.6, true),
    s.poly([p(archX + 170, base + 10), p(archX + 176, base - 60), p(archX + 184, base - 74), p(archX + 192, base - 58), p(archX + 198, base + 10)], '#E6AE90'),
    s.line([p(archX + 178, base - 50), p(archX + 184, base - 70), p(archX + 190, base - 52)], '#F7D6B8', u(2), 0.6),
  );
  return shapes;
}

function ripples(d: Draws): SceneShape[] {
  const out: SceneShape[] = [];
  for (let i = 0; i < 44; i += 1) {
    const x = d.range(-0.05, 1.05) * W;
    const y = nearLine(x) + d.range(10, 0.24 * H);
    const len = d.range(40, 130) * (y / (0.8 * H));
    const pts = [pt(x - len / 2, y), pt(x - len / 6, y - 3), pt(x + len / 6, y - 1), pt(x + len / 2, y - 4)];
    out.push(s.line(pts, i % 2 ? '#FFF6E2' : '#D2A186', u(1.2), i % 2 ? 0.55 : 0.35, true));
  }
  return out;
}

/** Mesas, an arch and dunes of blowing sand under a hot sun. */
export function desertWorld(): Scene {
  const d = draws(2718);
  const sunX = 0.76 * W;
  const sunY = 0.14 * H;
  const items: SceneItem[] = [
    light(sunX, sunY, 1.05 * W, 0.95 * H, '255,244,216', 0.45, { pulse: 0.3 }),
    light(sunX, sunY, 0.3 * W, 0.3 * W, '255,250,232', 0.855, { pulse: 0.3 }),
    light(sunX, sunY, 0.95 * W, 0.75 * H, '255,192,124', 0.7, { wake: s.wake(['fire'], 1000, 0, 0.35, true) }),
    group(sunX, sunY, [s.ell(0, 0, u(21), u(21), '#FFFAEC')], { id: 'sun' }),
    behaviour('soaring-bird', { x: 0.46, y: 0.22, rx: 0.2, ry: 0.045, rate: 0.07, phase: 0.6, size: 1.4, wobble: 1, colour: 0x9a7f78 }),
    group(
      0,
      0,
      [
        ...mesa(0.12 * W, 0.4 * H, 180, 0.56 * H, '#D9CCD0'),
        ...mesa(0.36 * W, 0.435 * H, 120, 0.56 * H, '#DFD2D3'),
        ...mesa(0.58 * W, 0.45 * H, 90, 0.56 * H, '#E3D7D2'),
        ...mesa(0.9 * W, 0.415 * H, 210, 0.56 * H, '#DFD2D3'),
      ],
      { id: 'mesas' },
    ),
    light(0.5 * W, 0.49 * H, 1.4 * W, 0.12 * H, '252,236,210', 0.8),
    group(0, 0, [
      fillUnder((x) => farLine(x) - 0.03 * H, -0.1 * W, 1.1 * W, 16, 0.7 * H, '#F1DCC0'),
      fillUnder((x) => farLine(x) - 0.015 * H + 0.01 * H * Math.sin(x / 50), -0.1 * W, 1.1 * W, 16, 0.7 * H, '#C98D7C', 0.12),
      lineAlong((x) => farLine(x) - 0.03 * H, -0.1 * W, 1.1 * W, 16, '#FFF3DC', 1.2, 0.6),
    ]),
  ];
  for (let i = 0; i < 16; i += 1) {
    const x = d.range(0, 1) * W;
    const y = d.range(0.465, 0.545) * H;
    const len = d.range(30, 80);
    items.push(
      group(x, y, [s.line([pt(-len / 2, 0), pt(-len / 6, -2), pt(len / 6, 2), pt(len / 2, 0)], '#FFF6E0', u(1.5), 0.16, true)], {
        life: { wander: { rx: u(0.012 * W), ry: 0, rate: 0.5 }, twinkle: { rate: 0.7 } },
      }),
    );
  }
  const [v0, v1, v2] = veils;
  items.push(
    group(0, 0, [fillUnder(farLine, -0.1 * W, 1.1 * W, 16, 0.9 * H, '#ECD0AA')], { id: 'far-dunes' }),
    behaviour('sand-veils', { ...v0 }),
    light(0.5 * W, 0.575 * H, 1.2 * W, 0.1 * H, '252,232,200', 0.55),
    group(archX, 0.64 * H, archShapes(), { id: 'arch' }),
    light(archX, 0.6 * H, 0.2 * W, 0.2 * H, '255,236,196', 0.35),
    group(
      0,
      0,
      [
        fillUnder(middleLine, -0.1 * W, 1.1 * W, 16, H, '#E9C4A0'),
        fillUnder((x) => middleLine(x) + 0.02 * H + 0.015 * H * Math.sin(x / 90), -0.1 * W, 1.1 * W, 16, H, '#C98D7C', 0.14),
        fillUnder((x) => middleLine(x) + 0.05 * H + 0.02 * H * Math.sin(x / 60 + 1), -0.1 * W, 1.1 * W, 16, H, '#C98D7C', 0.1),
        fillUnder((x) => middleLine(x) + 0.09 * H, -0.1 * W, 1.1 * W, 16, H, '#C98D7C', 0.08),
      ],
      { id: 'middle-dunes' },
    ),
    behaviour('sand-veils', { ...v1 }),
    light(0.5 * W, 0.7 * H, 1.3 * W, 0.1 * H, '252,230,198', 0.5),
  );
  const shrubs: SceneShape[] = [];
  for (let i = 0; i < 9; i += 1) {
    const x = d.range(0, 1) * W;
    if (Math.abs(x - archX) < 0.14 * W) continue;
    const y = middleLine(x) + d.range(6, 30);
    const r = d.range(6, 14);
    const c = ['#C2B88E', '#CDC29A', '#D9CFA8'][i % 3]!;
    shrubs.push(
      s.ell(u(x), u(y + r * 0.3), u(r * 1.4), u(r * 0.35), '#C98D7C', 0.2),
      s.ell(u(x), u(y - r * 0.3), u(r), u(r * 0.7), c),
      s.ell(u(x + r * 0.6), u(y - r * 0.1), u(r * 0.7), u(r * 0.5), c),
    );
  }
  items.push(
    group(0, 0, shrubs),
    group(
      0,
      0,
      [fillUnder(nearLine, -0.1 * W, 1.1 * W, 16, 1.1 * H, '#F3D8B0'), fillUnder((x) => nearLine(x) + 0.04 * H, -0.1 * W, 1.1 * W, 16, 1.1 * H, '#F7E0BB', 0.75), ...ripples(d)],
      { id: 'dunes' },
    ),
    behaviour('sand-veils', { ...v2 }),
    light(0.84 * W, 0.62 * H, 0.95 * W, 0.5 * H, '255,236,196', 0.4),
    behaviour('sand-bloom', { ground: 0.56 }),
    behaviour('stroke-lights', { kind: 0, count: 4, r: 255, g: 205, b: 150, width: u(0.34 * W), height: u(0.24 * H), alpha: 0.55, ground: 0.56 }),
  );
  const front = cornerLeaves(
    d,
    [
      { count: 9, from: -0.03, to: 0.09 },
      { count: 9, from: 0.9, to: 1.03 },
    ],
    0.04,
    0.11,
    (height) => Math.min(0.2, 5 / height),
    0.9,
    (i) => ['#C9C08C', '#A9BD92', '#D8C78F'][i % 3]!,
  );
  return sceneOf(2718, 'desert', items, front);
}
