import type { Scene, SceneItem, SceneShape } from '../../model/Scene';
import { hillCurve } from '../behaviours/hillCurve';
import { sceneShapes as s } from '../sceneShapes';
import { behaviour, cloudDrift, cornerLeaves, draws, fillUnder, group, H, light, lineAlong, pt, sceneOf, u, W, type Draws } from './worldKit';

const far = hillCurve(0.515, 0.012, 5, W, H);
const millHill = hillCurve(0.565, 0.016, 9, W, H);
/** The hill the mill stands on, with its bump. */
const mill = (x: number) => millHill(x) - 0.06 * H * Math.exp(-(((x / W - 0.73) / 0.17) ** 2));
const low = hillCurve(0.625, 0.02, 14, W, H);
const middle = hillCurve(0.7, 0.022, 21, W, H);
const ground = hillCurve(0.79, 0.016, 27, W, H);

const grassColours = ['#A5CB66', '#E6DC82', '#8DBB62'];
const clusterColours = ['#F8D23C', '#E2503F', '#FFFAF0', '#7A9CE6'];
const petals = ['#E2503F', '#F8D23C', '#6F94E6', '#FFFAF0'];
const centres = ['#8A2E2A', '#FFF2A2', '#C0D2F6', '#F0B92E'];

const clouds = [
  { y: 0.15, size: 0.44, speed: 5 },
  { y: 0.255, size: 0.34, speed: 3.4 },
  { y: 0.2, size: 0.26, speed: 7.5 },
  { y: 0.345, size: 0.2, speed: 4.4 },
];

/** A hill of grass strokes and flower clusters below the line y(x), relative to (ox, 0). */
function hillDetails(d: Draws, y: (x: number) => number, strokes: number, clusters: number, ox: number): SceneShape[] {
  const out: SceneShape[] = [];
  for (let i = 0; i < strokes; i += 1) {
    const x = d.range(-0.05, 1.05) * W;
    const top = y(x) + d.range(4, 30);
    const tall = d.range(5, 12) * (top / (0.6 * H));
    const lean = d.range(-3, 3);
    out.push(s.line([pt(x - ox, top), pt(x - ox + lean * 0.4, top - tall * 0.55), pt(x - ox + lean, top - tall)], grassColours[i % 3]!, u(1.2), 0.8, true));
  }
  for (let i = 0; i < clusters; i += 1) {
    const x = d.range(0, 1) * W;
    const top = y(x) + d.range(8, 34);
    const dots = 5 + Math.floor(d.next() * 6);
    const colour = clusterColours[Math.floor(d.next() * 4)]!;
    for (let k = 0; k < dots; k += 1) {
      const r = d.range(1, 2);
      out.push(s.ell(u(x - ox + d.range(-14, 14)), u(top + d.range(-5, 5)), u(r), u(r), colour, 0.9));
    }
  }
  return out;
}

/** A tall flower of the front: stem and a head of kind 0 to 3, its foot at the origin. */
function tallFlower(kind: number, height: number): SceneShape[] {
  const size = 0.045 * height + 3;
  const top: [number, number] = [0.08 * height, -height];
  const head: SceneShape[] = [];
  if (kind === 1 || kind === 3) {
    for (let k = 0; k < 5; k += 1) {
      const a = (k / 5) * 2 * Math.PI;
      head.push(s.ell(u(top[0] + Math.cos(a) * size), u(top[1] + Math.sin(a) * size), u(size * 0.7), u(size * 0.7), petals[kind]!));
    }
  } else {
    head.push(s.ell(u(top[0]), u(top[1] - 0.3 * size), u(size * 1.1), u(size * 1.3), petals[kind]!));
  }
  return [
    s.line([pt(0, 0), pt(0.02 * height, -0.6 * height), pt(...top)], '#7FAE56', u(2.2), undefined, true),
    s.ell(u(-4), u(-0.3 * height), u(6), u(2.2), '#7FAE56', 0.9, -0.5),
    ...head,
    s.ell(u(top[0]), u(top[1]), u(size * 0.5), u(size * 0.5), centres[kind]!),
  ];
}

/** Rolling hills, a windmill and grass in the wind. */
export function meadowWorld(): Scene {
  const d = draws(1066);
  const sunX = 0.2 * W;
  const sunY = 0.105 * H;
  const items: SceneItem[] = [
    light(sunX, sunY, 0.9 * W, 0.7 * W, '255,241,196', 0.5, { pulse: 0.3 }),
    light(sunX, sunY, 0.26 * W, 0.26 * W, '255,251,230', 0.95, { pulse: 0.3 }),
    group(sunX, sunY, [s.ell(0, 0, u(0.022 * H), u(0.022 * H), '#FFFDF0')], { id: 'sun' }),
  ];
  const starts: number[] = [];
  clouds.forEach((cloud, k) => {
    const size = H * cloud.size;
    const parts = Array.from({ length: 10 }, (_, t) => {
      const x = (t / 9 - 0.5) * size * 0.9 + d.range(-0.04, 0.04) * size;
      const r = size * d.range(0.09, 0.16) * (1 - 0.5 * Math.abs(t / 9 - 0.5));
      return { x, y: -r * d.range(0.2, 0.7), r };
    });
    const start = d.range(0, 2.2 * W);
    starts.push(start);
    items.push(
      group(
        0,
        cloud.y * H,
        [
          s.ell(0, u(size * 0.05), u(size * 0.55), u(size * 0.09), '#CDDCED', 0.85),
          ...parts.map((p) => s.ell(u(p.x + 0.1 * p.r), u(p.y + 0.25 * p.r), u(p.r), u(p.r * 0.9), '#D3E0EE', 0.9)),
          ...parts.map((p) => s.ell(u(p.x), u(p.y), u(p.r), u(p.r * 0.9), '#F6FAFC', 0.92)),
          ...parts.map((p) => s.ell(u(p.x - 0.2 * p.r), u(p.y - 0.3 * p.r), u(p.r * 0.55), u(p.r * 0.45), '#FFFBEA', 0.92)),
        ],
        { id: `cloud-${k}`, life: cloudDrift(cloud.speed, start, 2.2 * W, 0.6 * W) },
      ),
    );
  });
  const ox = W / 2;
  items.push(
    group(
      ox,
      0,
      [
        fillUnder(far, -0.6 * W, 1.6 * W, 24, 1.1 * H, '#BDDCC6', undefined, ox),
        lineAlong(far, -0.6 * W, 1.6 * W, 24, '#FFF6D8', 1.6, 0.5, ox),
        fillUnder(mill, -0.6 * W, 1.6 * W, 24, 1.1 * H, '#A6D392', undefined, ox),
        lineAlong(mill, -0.6 * W, 1.6 * W, 24, '#FFF6D8', 1.6, 0.5, ox),
      ],
      { id: 'far-hills' },
    ),
    light(W / 2, far(W / 2), 1.7 * W, 0.12 * H, '244,248,214', 0.5),
  );
  const millX = 0.73 * W;
  const millY = mill(millX);
  const pathPoints: [number, number][] = [];
  for (let k = 0; k <= 12; k += 1) {
    const f = k / 12;
    const x = millX - 0.36 * W * f * f + 0.04 * W * Math.sin(5 * f);
    const y = millY + (1.02 * H - millY) * f;
    pathPoints.push([x, y]);
  }
  const widths = pathPoints.map((_, k) => 2 + 46 * (k / 12) ** 1.6);
  items.push(
    group(0, 0, [s.poly([...pathPoints.map(([x, y], k) => pt(x - widths[k]!, y)), ...pathPoints.map(([x, y], k) => pt(x + widths[k]!, y)).reverse()], '#F0E6B4', 0.8)]),
    behaviour('windmill', { x: 0.73, y: millY / H, size: 100 }, 'windmill'),
    light(W / 2, low(W / 2), 1.7 * W, 0.11 * H, '244,248,214', 0.4),
    group(
      ox,
      0,
      [
        fillUnder(low, -0.6 * W, 1.6 * W, 24, 1.1 * H, '#AAD577', undefined, ox),
        lineAlong(low, -0.6 * W, 1.6 * W, 24, '#FFF4CC', 1.6, 0.6, ox),
        ...hillDetails(d, low, 36, 10, ox),
      ],
      { id: 'mid-hills' },
    ),
    group(ox, 0, [
      fillUnder(middle, -0.6 * W, 1.6 * W, 24, 1.1 * H, '#BDDB74', undefined, ox),
      lineAlong(middle, -0.6 * W, 1.6 * W, 24, '#FFF4CC', 1.6, 0.6, ox),
      ...hillDetails(d, middle, 60, 14, ox),
    ]),
    light(W / 2, middle(W / 2), 1.7 * W, 0.1 * H, '244,248,214', 0.3),
    group(
      ox,
      0,
      [
        fillUnder(ground, -0.6 * W, 1.6 * W, 24, 1.2 * H, '#D0E585', undefined, ox),
        lineAlong(ground, -0.6 * W, 1.6 * W, 24, '#FFF7D6', 1.6, 0.6, ox),
        ...hillDetails(d, ground, 70, 22, ox),
        fillUnder((x) => ground(x) + 0.09 * H, -0.6 * W, 1.6 * W, 24, 1.2 * H, '#BFDB78', 0.85, ox),
        fillUnder((x) => ground(x) + 0.2 * H, -0.6 * W, 1.6 * W, 24, 1.2 * H, '#AED069', 0.7, ox),
      ],
      { id: 'meadow' },
    ),
  );
  const ground0 = { groundBase: 0.7, groundAmp: 0.022, groundSeed: 21 };
  items.push(
    behaviour('wind-grass', { middleBase: 0.7, middleAmp: 0.022, middleSeed: 21, frontBase: 0.79, frontAmp: 0.016, frontSeed: 27, seed: 1066 }),
    behaviour('wildflowers', { ...ground0, seed: 1067, count: 34 }),
    behaviour('pollen-drift', { seed: 1068, count: 40, seeds: 11 }),
    behaviour('bee', { ...ground0, x: 0.3, y: 0.87, phase: 0, side: -1, index: 0 }),
    behaviour('bee', { ...ground0, x: 0.66, y: 0.8, phase: 2.4, side: 1, index: 1 }),
  );
  [
    [0.76, 0.34],
    [0.88, 0.26],
    [0.68, 0.22],
  ].forEach(([y, width], k) => {
    items.push(light(0, y! * H, width! * W, 0.1 * H, '72,128,96', 0.2, { life: cloudDrift(clouds[k]!.speed, starts[k]!, 2.2 * W, 0.54 * W) }));
  });
  items.push(light(0.5 * W, 0.6 * H, 2.8 * W, 1.7 * H, '255,190,118', 0.3, { wake: s.wake(['fire'], 1000, 0, 0.22, true) }));

  const leafColours = ['#9CC866', '#E0D474', '#6CB558', '#7DB25A'];
  const front: SceneItem[] = cornerLeaves(
    d,
    [
      { count: 36, from: -0.05, to: 0.26 },
      { count: 20, from: 0.84, to: 1.05 },
    ],
    0.04,
    0.16,
    (height) => Math.min(0.15, (0.004 * H) / height),
    1.1,
    (i) => leafColours[i % 4]!,
  );
  const flowerX = [0.02, 0.055, 0.1, 0.15, 0.03, 0.19, 0.075, 0.97, 0.925, 0.885];
  const kinds = [0, 1, 2, 1, 3, 0, 2, 1, 0, 2];
  const heights = [0.2, 0.13, 0.22, 0.1, 0.12, 0.09, 0.08, 0.13, 0.1, 0.07];
  flowerX.forEach((x, k) => front.push(group(x * W, 1.01 * H, tallFlower(kinds[k]!, heights[k]! * H), { life: { sway: { amp: 0.03, rate: 1.1 } } })));
  for (let k = 0; k < 5; k += 1) {
    front.push(
      group((0.06 + 0.21 * k) * W, 1.02 * H, [s.glow(0, 0, u(26), u(26), '255,246,192', 0.13)], {
        life: { rise: { height: u(0.5 * H), rate: 0.012 + 0.002 * k, phase: 0.21 * k } },
      }),
    );
  }
  return sceneOf(1066, 'meadow', items, front);
}
