import type { Scene, SceneItem, SceneShape } from '../../model/Scene';
import { peakOutline } from '../behaviours/peakOutline';
import { sceneShapes as s } from '../sceneShapes';
import { behaviour, cornerLeaves, draws, fillUnder, group, H, light, lineAlong, pt, sceneOf, u, W, type Draws } from './worldKit';

const peak = { x: 0.67, y: 0.13, foot: 0.7, halfL: 0.37, halfR: 0.33 };
/** The foreground slope: 0.81 H with a rise on the left, design px. */
const slope = (x: number) => 0.81 * H - 0.13 * H * Math.exp(-(((x / W + 0.02) / 0.2) ** 2)) + 0.008 * H * Math.sin(x / 70);

/** A range of peaks along `base` (fraction of H) with caps on the high ones, skipping peaks whose x falls in `skip`. */
function range(d: Draws, count: number, base: number, c: string, cap: string, skip?: readonly [number, number]): SceneShape[] {
  const tops = Array.from({ length: count }, (_, i) => ({
    x: (-0.1 + (1.2 * (i + d.range(0.2, 0.8))) / count) * W,
    h: d.range(0.04, 0.14),
  })).filter((t) => !skip || t.x < skip[0] * W || t.x > skip[1] * W);
  const line: [number, number][] = [[-0.2 * W, base * H]];
  for (const [i, t] of tops.entries()) {
    const next = tops[i + 1];
    line.push([t.x, (base - t.h) * H]);
    if (next) line.push([(t.x + next.x) / 2 + d.range(-20, 20), base * H - d.range(0, 0.025) * H]);
  }
  line.push([1.2 * W, base * H]);
  const shapes: SceneShape[] = [
    s.poly(
      [[-0.2 * W, base * H + 0.4 * H] as [number, number], ...line, [1.2 * W, base * H + 0.4 * H] as [number, number]].map(([x, y]) => pt(x, y)),
      c,
    ),
  ];
  const along = (from: [number, number], to: [number, number], k: number) => pt(from[0] + (to[0] - from[0]) * k, from[1] + (to[1] - from[1]) * k);
  line.forEach((top, i) => {
    if (i % 2 === 0 || i === 0 || i === line.length - 1) return;
    const h = base * H - top[1];
    if (h <= 0.09 * H) return;
    const left = line[i - 1]!;
    const right = line[i + 1]!;
    const k = (0.3 * (h - 0.06 * H)) / h + 0.12;
    shapes.push(
      s.poly(
        [
          pt(...top),
          along(top, right, k),
          along(top, right, k * 0.55),
          pt(top[0] + (right[0] - top[0]) * k * 0.3, top[1] + h * k * 0.75),
          pt(top[0] - (top[0] - left[0]) * k * 0.2, top[1] + h * k * 0.55),
          along(top, left, k * 0.7),
          along(top, left, k),
        ],
        cap,
      ),
    );
  });
  return shapes;
}

function peakShapes(d: Draws): SceneShape[] {
  const { face, lit, right } = peakOutline(peak, { width: W, height: H, unit: 7.2 });
  const ox = peak.x * W;
  const oy = peak.y * H;
  const p = (q: { x: number; y: number }) => pt(q.x - ox, q.y - oy);
  const mix = (a: { x: number; y: number }, b: { x: number; y: number }, k: number) => ({ x: a.x + (b.x - a.x) * k, y: a.y });
  const shapes: SceneShape[] = [
    s.poly([...face, ...[...right].reverse()].map(p), '#9AA3C6'),
    s.poly([...face, ...[...lit].reverse()].map(p), '#BDB9D4'),
    s.poly([...lit, ...[...right].reverse()].map(p), '#9FA9CB'),
  ];
  for (let g = 0; g < 9; g += 1) {
    const k = d.range(0.08, 0.92);
    const from = Math.floor(d.range(4, 14));
    const to = Math.min(40, from + Math.floor(d.range(10, 24)));
    const pts = [];
    for (let row = from; row <= to; row += 2) pts.push(p(mix(face[row]!, right[row]!, k + 0.03 * Math.sin(row))));
    shapes.push(s.line(pts, '#7F88B3', u(3), 0.2, true));
  }
  const ragged = (row: number, k: number) => mix(face[row]!, right[row]!, k);
  const capRow = (k: number) => Math.min(40, Math.round(11 + 4 * Math.sin(9 * k + 1) + 2 * Math.sin(23 * k)));
  const capEdge = Array.from({ length: 13 }, (_, i) => ragged(capRow(i / 12), i / 12));
  const litK = 0.58;
  const rows = (list: { x: number; y: number }[], last: number) => list.slice(0, last + 1);
  shapes.push(
    s.poly([...rows(face, capRow(0)), ...capEdge, ...rows(right, capRow(1)).reverse()].map(p), '#C8D5EF', 0.9),
    s.poly([...rows(face, capRow(0)), ...capEdge.slice(0, 7), ...rows(lit, capRow(litK)).reverse()].map(p), '#F8F6FA', 0.9),
    s.poly([...rows(lit, capRow(litK)), ...capEdge.slice(7), ...rows(right, capRow(1)).reverse()].map(p), '#E4EAF7', 0.9),
  );
  for (let i = 0; i < 6; i += 1) {
    const row = Math.floor(d.range(14, 30));
    const k = d.range(0.15, 0.85);
    const c = ragged(row, k);
    const w = d.range(12, 30);
    const h = d.range(6, 14);
    shapes.push(s.ell(u(c.x - ox), u(c.y - oy), u(w), u(h * 0.5), '#F8F6FA', 0.9, d.range(-0.6, 0.6)));
  }
  for (const k of [0.3, 0.55, 0.8]) {
    const pts = [];
    for (let row = 0; row <= 30; row += 3) pts.push(p(mix(face[row]!, right[row]!, k * (row / 30) + 0.5 * (1 - row / 30))));
    shapes.push(s.line(pts, '#B9C5E4', u(1.4), 0.3, true));
  }
  shapes.push(s.line(face.slice(0, 22).map(p), '#FFF0D6', u(1.6), 0.75, true), s.line(lit.slice(0, 16).map(p), '#FFFFFF', u(1.1), 0.55, true));
  return shapes;
}

function ledgeShapes(d: Draws): SceneShape[] {
  const shapes: SceneShape[] = [
    fillUnder(slope, -0.05 * W, 1.05 * W, 12, 1.05 * H, '#CBDCB6'),
    fillUnder((x) => slope(x) + 0.012 * H, -0.05 * W, 1.05 * W, 12, 1.05 * H, '#B6D78F'),
    fillUnder((x) => slope(x) + 0.05 * H, -0.05 * W, 1.05 * W, 12, 1.05 * H, '#A3D07E', 0.85),
    fillUnder((x) => slope(x) + 0.12 * H, -0.05 * W, 1.05 * W, 12, 1.05 * H, '#95C875', 0.55),
    lineAlong(slope, -0.05 * W, 1.05 * W, 12, '#FFF6DC', 1.6, 0.7),
    s.poly([pt(-20, 0.66 * H), pt(60, 0.655 * H), pt(150, 0.675 * H), pt(230, 0.7 * H), pt(210, 0.73 * H), pt(90, 0.745 * H), pt(-20, 0.74 * H)], '#B8B7D3'),
    s.poly([pt(-20, 0.662 * H), pt(60, 0.656 * H), pt(150, 0.676 * H), pt(200, 0.69 * H), pt(110, 0.7 * H), pt(-20, 0.7 * H)], '#CBC7DE'),
    s.line([pt(-20, 0.661 * H), pt(60, 0.655 * H), pt(150, 0.675 * H), pt(228, 0.7 * H)], '#EEEBF4', u(2), 0.9),
  ];
  for (let i = 0; i < 22; i += 1) {
    const x = d.range(0, 1) * W;
    const y = slope(x) + d.range(4, 0.16 * H);
    const r = d.range(3, 9) * (y / (0.8 * H));
    shapes.push(
      s.ell(u(x), u(y), u(r * 1.4), u(r), '#B2B3D0'),
      s.ell(u(x - r * 0.2), u(y - r * 0.3), u(r * 1.1), u(r * 0.7), '#DEDBEA'),
      s.ell(u(x - r * 0.4), u(y - r * 0.5), u(r * 0.5), u(r * 0.3), '#F2F0F7', 0.8),
    );
  }
  return shapes;
}

function details(d: Draws, count: number, offset: number): SceneShape[] {
  const out: SceneShape[] = [];
  for (let i = 0; i < count; i += 1) {
    const x = d.range(-0.02, 1.02) * W;
    const top = slope(x) + 4;
    const y = top + (H - top) * d.next();
    const scale = 0.6 + (1.4 * (y - top)) / (H - top);
    if ((offset + i) % 6 === 5) {
      const c = ['#FFFAF0', '#A4C0F2', '#F5B9CC'][Math.floor(d.next() * 3)]!;
      out.push(s.ell(u(x), u(y - 4 * scale), u(1.5 * scale), u(1.5 * scale), c));
    } else {
      const c = d.next() < 0.5 ? '#79B865' : '#9ED47C';
      const tall = 6 * scale;
      for (const k of [-1, 0, 1])
        out.push(s.line([pt(x, y), pt(x + k * scale, y - tall * 0.5), pt(x + k * 2.4 * scale, y - tall * (1 - 0.15 * Math.abs(k)))], c, u(1.1), undefined, true));
    }
  }
  return out;
}

/** A great peak over seas of cloud, seen from a flowery ledge. */
export function mountainsWorld(): Scene {
  const d = draws(3776);
  const items: SceneItem[] = [
    group(0, 0, range(d, 15, 0.52, '#D2DEEE', '#FFFFFF'), { id: 'far-ranges' }),
    light(0.5 * W, 0.5 * H, 2.6 * W, 0.2 * H, '236,243,252', 0.75),
    group(0, 0, range(d, 12, 0.6, '#B6C5DE', '#F8F1F3', [0.38, 0.94])),
    light(0.5 * W, 0.57 * H, 2.6 * W, 0.2 * H, '232,240,250', 0.8),
    group(peak.x * W, peak.y * H, peakShapes(d), { id: 'peak' }),
    behaviour('alpenglow', { ...peak, seed: 3776 }),
    behaviour('banner-cloud', { x: (0.67 * W + 18.36) / W, y: 0.17, seed: 3777 }, 'banner-cloud'),
    behaviour('eagle', { every: 53, lasts: 24, y: 0.27 }),
    behaviour('cloud-layer', { top: 0.625, period: 1.15, amp: 0.085, lit: 0xeaf0f9, shade: 0xb5c5e2, speed: 2.2, seed: 301 }, 'cloud-sea-far'),
    light(0.5 * W, 0.66 * H, 2.2 * W, 0.16 * H, '232,240,251', 0.6),
    behaviour('cloud-layer', { top: 0.7, period: 1.4, amp: 0.095, lit: 0xf3f4fa, shade: 0xc0cde6, speed: 3.4, seed: 302 }, 'cloud-sea-near'),
    light(0.5 * W, 0.74 * H, 2.2 * W, 0.16 * H, '246,246,251', 0.6),
    behaviour('cloud-layer', { top: 0.775, period: 1.3, amp: 0.1, lit: 0xfffaf6, shade: 0xd0d8ec, speed: 5, seed: 303 }, 'cloud-sea'),
    light(0.55 * W, 0.66 * H, 1.3 * W, 0.3 * H, '255,214,190', 0.4, { wake: s.wake(['any'], 1000, 0.4, 0.04, true) }),
    light(0.5 * W, 0.7 * H, 1.8 * W, 0.34 * H, '255,196,128', 0.45, { wake: s.wake(['fire'], 1000, 0, 0.1556, true) }),
    behaviour('stroke-lights', { kind: 0, count: 6, r: 255, g: 188, b: 120, width: u(0.38 * W), height: u(0.22 * H), alpha: 0.6, y: 0.7, margin: 0.1 }),
    group(0, 0, ledgeShapes(d), { id: 'ledge' }),
  ];
  [50, 50, 50, 40].reduce((offset, count) => {
    items.push(group(0, 0, details(d, count, offset)));
    return offset + count;
  }, 0);
  for (let k = 0; k < 9; k += 1) {
    const x = d.range(0.04, 0.96) * W;
    const top = slope(x) + 0.02 * H;
    const depth = d.next();
    const y = top + (0.97 * H - top) * depth;
    items.push(behaviour('alpine-flowers', { x: x / W, y: y / H, scale: 0.75 + 0.75 * depth, seed: 3780 + k }));
  }
  const front = cornerLeaves(
    d,
    [
      { count: 14, from: -0.04, to: 0.12 },
      { count: 14, from: 0.88, to: 1.04 },
    ],
    0.05,
    0.14,
    (height) => Math.min(0.2, 6 / height),
    0.8,
    (i) => (i % 3 === 2 ? '#A6D782' : '#7EBC6C'),
  );
  return sceneOf(3776, 'mountains', items, front);
}
