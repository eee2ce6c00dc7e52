import type { Scene, SceneItem, SceneShape } from '../../model/Scene';
import { sceneShapes as s } from '../sceneShapes';
import { behaviour, cloudDrift, draws, fillUnder, group, H, light, lineAlong, pt, sceneOf, u, W, type Draws } from './worldKit';

const r = Math.min(0.075 * W, 0.15 * H);
const holeX = 0.67 * W;
const holeY = 0.065 * H;
const floorY = 0.57 * H;
/** Where the shaft's light lands on the floor. */
const landX = holeX + Math.tan(0.2) * (0.8 - 0.065) * H * -1;
const landY = 0.8 * H;
const floorLine = (x: number) => floorY + 0.01 * H * Math.sin(x / 110) + 0.006 * H * Math.sin(x / 41 + 2);
const ceilingLine = (x: number) => 0.1 * H + 0.035 * H * Math.sin(x / 130 + 0.5) + 0.02 * H * Math.sin(x / 47);

function spike(x: number, y: number, width: number, length: number, c: string, a?: number): SceneShape {
  return s.poly([pt(x - width / 2, y), pt(x + width / 2, y), pt(x + width * 0.12, y + length * 0.8), pt(x, y + length)], c, a);
}

function pools(d: Draws): { shapes: SceneShape[]; pools: { x: number; y: number; w: number }[] } {
  const shapes: SceneShape[] = [];
  const placed: { x: number; y: number; w: number }[] = [];
  const clusters = [
    [landX, landY + 0.04 * H],
    [0.2 * W, 0.78 * H],
    [0.88 * W, 0.9 * H],
  ] as const;
  for (const [cx, cy] of clusters) {
    for (let i = 0; i < 5; i += 1) {
      const w = d.range(40, 90);
      const x = cx + (i - 2) * w * 0.7 + d.range(-10, 10);
      const y = cy + (i % 2) * 16 - i * 10;
      const lit = Math.abs(x - landX) < 0.14 * W && Math.abs(y - landY) < 0.12 * H;
      shapes.push(
        s.ell(u(x + 3), u(y + 5), u(w), u(w * 0.22), '#8A7A72', 0.2),
        s.ell(u(x), u(y), u(w), u(w * 0.24), '#FAF4E8'),
        s.ell(u(x), u(y - 2), u(w * 0.86), u(w * 0.17), '#DCE8E4'),
        s.ell(u(x), u(y - 3), u(w * 0.7), u(w * 0.1), lit ? '#F3F5E3' : '#E6EFEC'),
        s.ring(u(x), u(y - 1), u(w * 0.92), u(w * 0.2), '#FFFFFF', u(1.2), 0.8),
      );
      placed.push({ x, y, w });
    }
  }
  return { shapes, pools: placed };
}

/** A vaulted cavern lit by a shaft from a hole in its roof. */
export function cavernWorld(): Scene {
  const d = draws(3141);
  const far: SceneShape[] = [];
  for (let i = 0; i < 15; i += 1) {
    const x = ((i + d.range(0.2, 0.8)) / 15) * W;
    const c = d.next() < 0.5 ? '#C0CAD3' : '#CCD1D9';
    const w = d.range(14, 30);
    far.push(spike(x, 0.14 * H, w, d.range(0.08, 0.2) * H, c, 0.75));
    far.push(s.poly([pt(x - w * 0.7, 0.55 * H), pt(x + w * 0.7, 0.55 * H), pt(x + w * 0.1, 0.55 * H - d.range(0.06, 0.16) * H), pt(x - w * 0.1, 0.45 * H)], c, 0.75));
  }
  far.push(fillUnder((x) => 0.54 * H + 0.008 * H * Math.sin(x / 60), -0.1 * W, 1.1 * W, 20, 0.62 * H, '#CFD3D6', 0.6));
  const items: SceneItem[] = [
    group(0, 0, far, { id: 'far-hall' }),
    light(0.45 * W, 0.51 * H, 1.9 * W, 0.38 * H, '228,233,237', 0.8),
    light(0.38 * W, 0.36 * H, 2.2 * W, 0.78 * H, '220,226,232', 0.42),
    light(0.1 * W, 0.45 * H, 0.8 * W, 0.34 * H, '204,230,236', 0.7),
    group(0, 0, [fillUnder(floorLine, -0.1 * W, 1.1 * W, 20, 1.05 * H, '#D8D3CA'), lineAlong(floorLine, -0.1 * W, 1.1 * W, 20, '#F8F2E6', 1.4, 0.8)], { id: 'floor' }),
    {
      t: 'band',
      y0: 0.585,
      y1: 1.685,
      stops: [
        [0, '#DED0BE', 0],
        [0.25, '#DACAB6', 0.5],
        [0.6, '#D4BFA7', 0.8],
        [1, '#CCB499', 0.92],
      ],
    },
  ];
  const details: SceneShape[] = [];
  for (let i = 0; i < 9; i += 1) details.push(s.ell(u(d.range(0, 1) * W), u(d.range(0.62, 0.98) * H), u(d.range(40, 110)), u(d.range(4, 9)), '#FFF8EC', 0.35));
  for (let i = 0; i < 12; i += 1) {
    const x = d.range(0, 1) * W;
    const y = d.range(0.62, 0.99) * H;
    const p = d.range(2, 6) * (y / (0.7 * H));
    details.push(s.ell(u(x), u(y + p * 0.4), u(p * 1.3), u(p * 0.5), '#A89A8E', 0.4), s.ell(u(x), u(y), u(p * 1.1), u(p * 0.7), '#E8E0D4'));
  }
  items.push(group(0, 0, details));
  const terrace = pools(d);
  items.push(
    group(0, 0, terrace.shapes, { id: 'terraces' }),
    light(landX, landY, 0.5 * W, 0.16 * H, '255,226,160', 0.5, { pulse: 0.23 }),
    light(landX, landY, 0.24 * W, 0.08 * H, '255,243,212', 0.6, { pulse: 0.23 }),
  );
  [0.03, 0.19, 0.35, 0.97, 0.84].forEach((fx, k) => {
    const tall = d.range(0.1, 0.2) * H;
    const w = d.range(26, 44);
    const y = floorLine(fx * W) + d.range(8, 0.2 * H);
    items.push(
      group(
        fx * W,
        y,
        [
          s.ell(u(6), 0, u(w * 0.9), u(w * 0.2), '#8A7A72', 0.25),
          s.poly([pt(-w / 2, 0), pt(-w * 0.2, -tall * 0.6), pt(-w * 0.05, -tall), pt(w * 0.12, -tall * 0.9), pt(w * 0.25, -tall * 0.5), pt(w / 2, 0)], '#B7AAA2'),
          s.poly([pt(w * 0.05, 0), pt(w * 0.12, -tall * 0.9), pt(w * 0.25, -tall * 0.5), pt(w / 2, 0)], '#9F9088', 0.5),
        ],
        { id: `formation-${k}` },
      ),
    );
  });
  const ceiling: SceneShape[] = [
    fillUnder((x) => ceilingLine(x) + 0.05 * H, -0.1 * W, 1.1 * W, 20, -0.1 * H, '#C5C9D0', 0.5),
    fillUnder((x) => ceilingLine(x) + 0.02 * H, -0.1 * W, 1.1 * W, 20, -0.1 * H, '#B4A7A0', 0.7),
    fillUnder(ceilingLine, -0.1 * W, 1.1 * W, 20, -0.1 * H, '#A4958D', 0.8),
    lineAlong((x) => ceilingLine(x) + 0.05 * H, -0.1 * W, 1.1 * W, 20, '#F1DFC8', 1.2, 0.6),
  ];
  const tips: { x: number; y: number }[] = [];
  for (let i = 0; i < 34; i += 1) {
    const x = ((i + d.range(0.1, 0.9)) / 34) * W;
    const len = d.range(0.03, 0.13) * H;
    const w = d.range(8, 20);
    if (Math.abs(x - holeX) < 1.6 * r) continue;
    const y = ceilingLine(x) + 0.04 * H;
    ceiling.push(spike(x, y - 6, w, len, '#9F9088'));
    tips.push({ x, y: y - 6 + len });
  }
  items.push(
    group(0, 0, ceiling, { id: 'ceiling' }),
    light(0.5 * W, 0.2 * H, 1.8 * W, 0.22 * H, '236,226,214', 0.75),
    light(holeX, holeY, 7 * r, 4.4 * r, '255,238,190', 0.57, { pulse: 0.19 }),
    light(holeX, holeY, 3.4 * r, 2.2 * r, '255,248,225', 0.855, { pulse: 0.19 }),
    group(
      holeX,
      holeY,
      [
        s.ell(0, u(4), u(r * 1.25), u(r * 0.55), '#BFA898', 0.8),
        s.ell(0, 0, u(r * 1.05), u(r * 0.45), '#F6ECD8'),
        s.ell(0, u(-2), u(r * 0.9), u(r * 0.37), '#E9F3F2'),
        s.ell(0, u(-3), u(r * 0.7), u(r * 0.27), '#FFFAF0', 0.95),
        s.ring(0, 0, u(r * 1.05), u(r * 0.45), '#FFF6E2', u(2)),
      ],
      { id: 'oculus' },
    ),
    behaviour('light-shaft', { x: 0.67, y: 0.065, hole: u(r), slant: 0.2, land: 0.8, seed: 3141 }),
  );
  const sparkles: SceneShape[] = [];
  for (const pool of terrace.pools) {
    if (Math.abs(pool.x - landX) >= 0.14 * W || Math.abs(pool.y - landY) >= 0.12 * H) continue;
    for (let k = 0; k < 3; k += 1) {
      const x = pool.x + d.range(-0.5, 0.5) * pool.w;
      const y = pool.y - 3 + d.range(-2, 2);
      sparkles.push(s.line([pt(x - 3, y), pt(x + 3, y)], '#FFFFFF', u(1), 0.9), s.line([pt(x, y - 3), pt(x, y + 3)], '#FFFFFF', u(1), 0.9));
    }
  }
  items.push(
    group(0, 0, sparkles, { life: { twinkle: { rate: 1.6 } } }),
    light(0, 0.52 * H, 1.1 * W, 0.2 * H, '228,234,238', 0.5, { life: cloudDrift(3, d.range(0, 2.2 * W), 2.2 * W, 0.6 * W) }),
    light(0, 0.72 * H, 0.9 * W, 0.13 * H, '255,240,214', 0.4, { life: cloudDrift(-2.5, d.range(0, 2.2 * W), 2.2 * W, 0.6 * W) }),
    light(0, 0.92 * H, 1.2 * W, 0.16 * H, '236,238,240', 0.4, { life: cloudDrift(2, d.range(0, 2.2 * W), 2.2 * W, 0.6 * W) }),
  );
  for (const tip of tips) {
    items.push(
      group(tip.x, tip.y, [], {
        lit: [s.glow(0, 0, u(26), u(26), '255,233,176', 0.1), s.glow(0, 0, u(9), u(9), '255,238,187', 0.32), s.glow(0, 0, u(3), u(3), '255,250,234', 0.6)],
        wake: s.wake(['any'], u(0.85 * H), 0, 1, true),
      }),
    );
  }
  items.push(behaviour('stroke-echoes'));
  const chosen = [...tips].sort((a, b) => b.y - a.y).slice(0, 3);
  chosen.forEach((tip, k) => {
    items.push(
      behaviour('light-drop', {
        x: tip.x / W,
        y: tip.y / H,
        landX: tip.x / W,
        landY: d.range(0.66, 0.86),
        period: 13 + 4.3 * k + d.range(0, 3),
        offset: d.range(0, 20),
      }),
    );
  });
  const front: SceneItem[] = [
    group(0, 0, [
      s.poly([pt(-0.05 * W, -0.05 * H), pt(0.3 * W, -0.05 * H), pt(0.26 * W, 0.03 * H), pt(0.16 * W, 0.06 * H), pt(0.06 * W, 0.12 * H), pt(-0.05 * W, 0.2 * H)], '#978882', 0.6),
      spike(0.05 * W, 0.1 * H, 22, 0.12 * H, '#968780', 0.8),
      spike(0.12 * W, 0.06 * H, 16, 0.08 * H, '#968780', 0.8),
      spike(0.2 * W, 0.035 * H, 12, 0.06 * H, '#968780', 0.8),
    ]),
    ...(
      [
        [0.94, 0.3],
        [0.04, 0.62],
      ] as const
    ).map(([x, y]) => {
      const rx = d.range(8, 18);
      return light(x * W, y * H, 0.16 * W, 0.16 * W, '255,238,196', 0.2, { life: { wander: { rx, ry: 0.6 * rx, rate: 0.05 } } });
    }),
  ];
  return sceneOf(3141, 'cavern', items, front);
}
