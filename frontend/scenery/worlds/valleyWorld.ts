import type { Scene, SceneItem, SceneRidge, SceneShape } from '../../model/Scene';
import { ridgeHeight } from '../buildSceneItem';
import { sceneShapes as s } from '../sceneShapes';
import { behaviour, cloudDrift, cornerLeaves, draws, fillUnder, group, H, light, lineAlong, pt, sceneOf, u, W, type Draws } from './worldKit';

const ridge = (id: string, base: number, amp: number, rise: number, dip: number, seed: number, c: string, crest: string, a?: number): SceneRidge => ({
  t: 'ridge',
  id,
  base,
  amp,
  rise,
  dip,
  seed,
  c,
  ...(a === undefined ? {} : { a }),
  crest,
});

const metrics = { width: W, height: H, unit: 7.2 };
/** The meadow's top edge, design px. */
const meadowLine = (x: number) => {
  const n = (x - W / 2) / (W / 2);
  return H * (0.745 - 0.012 * Math.sin(2.4 * n + 0.6) - 0.13 * n * n);
};

/** A pine of three stacked triangles, its foot at the origin. */
function pine(height: number, c: string, a?: number): SceneShape[] {
  return [0, 1, 2].map((k) => {
    const top = -height * (1 - 0.28 * k);
    const foot = -height * (0.42 - 0.2 * k);
    const half = height * (0.2 + 0.07 * k);
    return s.poly([pt(0, top), pt(half, foot), pt(-half, foot)], c, a);
  });
}

function pines(d: Draws, on: (x: number) => number, count: number, from: number, to: number, height: () => number, c: string, a?: number) {
  return Array.from({ length: count }, () => {
    const side = d.next() < 0.5 ? -1 : 1;
    const x = W / 2 + side * d.range(from, to) * (W / 2);
    return group(x, on(x) + 3, pine(height(), c, a));
  });
}

const cloudLight = (d: Draws, id: string, y: number, width: number, height: number, a: number, speed: number) =>
  light(W / 2, y, width, height, '255,250,236', a, { id, life: cloudDrift(speed * d.range(0.8, 1.2), d.range(0, 2.2 * W), 2.2 * W, 0.6 * W) });

/** A green valley of hazy ridges, a lake and a meadow under a low sun. */
export function valleyWorld(): Scene {
  const d = draws(1618);
  const far = ridge('far-ridges', 0.4, 0.03, 0.08, 0.02, 11, '#C9D4E6', '#FFF4D8', 0.95);
  const behind = ridge('behind-ridges', 0.47, 0.04, 0.15, 0.03, 23, '#B2C9DA', '#FFF0D0', 0.96);
  const hills = ridge('valley-hills', 0.55, 0.045, 0.25, 0.04, 37, '#9FC2B8', '#FFF0CC');
  const near = ridge('near-hills', 0.63, 0.04, 0.34, 0.06, 41, '#88B49C', '#FFF2D0');
  const [y1, y2, y3, y4] = [far, behind, hills, near].map((r) => ridgeHeight(r, metrics));
  const items: SceneItem[] = [
    group(W / 2, 0.32 * H, [], {
      lit: [s.glow(0, 0, u((0.95 * W) / 2), u((0.8 * H) / 2), '255,236,184', 0.55), s.glow(0, 0, u((0.34 * W) / 2), u((0.34 * W) / 2), '255,246,214', 0.9)],
      wake: s.wake(['any'], 1000, 0.85, 0.03),
    }),
    group(W / 2, 0.32 * H, [s.ell(0, 0, u(24), u(24), '#FFFBE8')], { id: 'sun' }),
    far,
    behind,
    light(W / 2, 0.42 * H, 0.8 * W, 0.42 * H, '255,244,206', 0.75),
    cloudLight(d, 'cloud-2', y1!(W / 2) + 0.04 * H, 1.1 * W, 0.26 * H, 0.9, 3),
    cloudLight(d, 'cloud-3', y2!(0.22 * W) + 0.04 * H, 0.8 * W, 0.2 * H, 0.8, 4.5),
    cloudLight(d, 'cloud-4', y2!(0.82 * W) + 0.03 * H, 0.7 * W, 0.18 * H, 0.75, -3.5),
    hills,
    ...pines(d, y3!, 30, 0.45, 1.55, () => 0.03 * H * d.range(0.6, 1.4), '#7EA9A1', 0.9),
    cloudLight(d, 'cloud-6', y3!(0.3 * W) + 0.03 * H, 0.85 * W, 0.2 * H, 0.8, 5),
    cloudLight(d, 'cloud-7', 0.6 * H, 0.9 * W, 0.14 * H, 0.75, -4),
    group(W / 2, 0.625 * H, [s.ell(0, 0, u(0.17 * W), u(0.02 * H), '#DCEEE4', 0.92), s.ell(0, u(0.004 * H), u(0.8 * 0.17 * W), u(0.012 * H), '#F8F3D4', 0.75)], {
      id: 'valley-lake',
    }),
  ];
  for (let e = 0; e < 12; e += 1) {
    const dx = (((37 * e) % 11) - 5) * 0.11 * 0.17 * W;
    const dy = (((17 * e) % 7) - 3) * 0.003 * H;
    const half = 6 + 4 * (e % 4);
    items.push(
      group(W / 2 + dx, 0.625 * H + dy, [s.line([pt(-half, 0), pt(half, 0)], '#FFFFFF', u(1.3))], {
        wake: s.wake(['water'], 1000, 0.22, 0.08),
        life: { twinkle: { rate: 1.4 } },
      }),
    );
  }
  items.push(near, ...pines(d, y4!, 36, 0.38, 1.55, () => 0.05 * H, '#5F9380'));
  items.push(
    group(
      W / 2,
      0.32 * H,
      Array.from({ length: 7 }, (_, k) => {
        const angle = Math.PI / 2 + (k - 3) * 0.21;
        const half = 0.03 + 0.008 * (k % 3);
        const L = 1.1 * H;
        return s.poly([pt(0, 0), pt(L * Math.cos(angle - half), L * Math.sin(angle - half)), pt(L * Math.cos(angle + half), L * Math.sin(angle + half))], '#FFF3CC', 0.136);
      }),
      { wake: s.wake(['any'], 1000, 0.59, 0.05), life: { sway: { amp: 0.025, rate: 0.1 } } },
    ),
  );
  items.push(
    group(
      0,
      0,
      [
        fillUnder(meadowLine, -0.1 * W, 1.1 * W, 24, 1.05 * H, '#D2E3A2'),
        fillUnder((x) => meadowLine(x) + 0.035 * H, -0.1 * W, 1.1 * W, 24, 1.05 * H, '#BBD88F', 0.85),
        fillUnder((x) => meadowLine(x) + 0.11 * H, -0.1 * W, 1.1 * W, 24, 1.05 * H, '#9FC887', 0.6),
        lineAlong(meadowLine, -0.1 * W, 1.1 * W, 24, '#FFFADD', 2, 0.6),
      ],
      { id: 'meadow' },
    ),
  );
  for (let i = 0; i < 150; i += 1) {
    const x = d.range(-0.02, 1.02) * W;
    const top = meadowLine(x) + 5;
    const f = d.next() ** 1.3;
    const y = top + (H - top) * f;
    const scale = 0.7 + 1.6 * ((y - 0.55 * H) / (0.45 * H));
    if (i % 3 === 0) {
      const colour = ['#FFF6D8', '#F6C9D4', '#D9CDF0'][Math.floor(d.next() * 3)]!;
      items.push(group(x, y, [s.ell(0, 0, u(1.3 * scale), u(1.3 * scale), colour)]));
    } else {
      const colour = d.next() < 0.5 ? '#86B676' : '#A7CF88';
      const tall = 5 * scale;
      items.push(
        group(
          x,
          y,
          [-1, 0, 1].map((k) => s.line([pt(0, 0), pt(k * 0.8 * scale, -tall * 0.5), pt(k * 2 * scale, -tall * (1 - 0.15 * Math.abs(k)))], colour, u(1.1), undefined, true)),
        ),
      );
    }
  }
  items.push(
    behaviour('rising-motes', {
      seed: 1618,
      count: 46,
      x0: 0.05,
      x1: 0.95,
      y0: 0.7,
      y1: 1,
      rate0: 0.018,
      rate1: 0.048,
      rise0: 0.35,
      rise1: 0.75,
      size0: 0.9,
      size1: 2.4,
      gather: 1,
    }),
    behaviour('bird-flock', { every: 38, lasts: 15, count: 5, high: 0.14 }),
  );
  const front = cornerLeaves(
    d,
    [
      { count: 16, from: -0.04, to: 0.13 },
      { count: 16, from: 0.87, to: 1.04 },
    ],
    0.05,
    0.15,
    () => 0.1,
    0.9,
    (i) => (i % 3 === 2 ? '#93BF83' : '#6EA184'),
    0.9,
  );
  return sceneOf(1618, 'valley', items, front);
}
