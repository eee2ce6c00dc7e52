import type { Scene, SceneItem, SceneShape } from '../../model/Scene';
import { sceneShapes as s } from '../sceneShapes';
import { behaviour, cloudDrift, draws, fillUnder, group, H, kit, light, lineAlong, pt, sceneOf, u, W, type Draws } from './worldKit';

const sunX = 0.3 * W;
const sunY = 0.42 * H;
const o = Math.min(0.2 * H, 0.22 * W);
const wide = 0.3 * Math.min(W, 1.4 * H);
const snowLine = (x: number) => 0.535 * H - 0.006 * H * Math.sin(x / 90) - 0.004 * H * Math.sin(x / 37 + 1);

function mist(id: string, y: number, width: number, height: number, a: number, speed: number, d: Draws): SceneItem {
  return group(0, y, [s.glow(0, 0, u(width / 2), u(height / 2), '246,242,252', a), s.ell(0, 0, u(width / 3), u(height / 3), '#FFFFFF', 0.001)], {
    id,
    life: cloudDrift(speed, d.range(0, 2.2 * W), 2.2 * W, 0.6 * W),
  });
}

function ridgeLine(d: Draws, base: number, amp: number): (x: number) => number {
  const k = [d.range(2, 4), d.range(5, 8), d.range(11, 15)];
  const p = [d.range(0, 6.3), d.range(0, 6.3), d.range(0, 6.3)];
  return (x) => H * (base - amp * (Math.abs(Math.sin((k[0]! * x) / W + p[0]!)) + 0.5 * Math.abs(Math.sin((k[1]! * x) / W + p[1]!)) + 0.2 * Math.sin((k[2]! * x) / W + p[2]!)));
}

function star(x: number, y: number, r: number, c: string, a: number): SceneShape {
  const pts = Array.from({ length: 16 }, (_, i) => {
    const angle = (i / 16) * 2 * Math.PI;
    const reach = i % 2 === 0 ? (i % 4 === 0 ? r : 0.6 * r) : 0.18 * r;
    return pt(x + Math.cos(angle) * reach, y + Math.sin(angle) * reach);
  });
  return s.poly(pts, c, a);
}

/** An icy plain under a low pink sun, with snow in the air. */
export function tundraWorld(): Scene {
  const d = draws(1066);
  const items: SceneItem[] = [
    group(
      sunX,
      sunY,
      [s.ring(0, 0, u(o), u(o), '#FFC9C8', u(20), 0.12), s.ring(0, 0, u(o + 6), u(o + 6), '#FFF6EE', u(7), 0.42), s.ring(0, 0, u(o + 13), u(o + 13), '#C4CCFF', u(12), 0.18)],
      { wake: s.wake(['any'], 1000, 0.5, 0.025, true) },
    ),
    light(sunX, sunY, W, 0.9 * H, '255,184,160', 0.7, { pulse: 0.3, wake: s.wake(['any'], 1000, 0.738, 0.0081, true) }),
    light(sunX, sunY, wide, wide, '255,212,188', 0.95, { pulse: 0.3, wake: s.wake(['any'], 1000, 0.738, 0.0081, true) }),
    light(sunX, 0.52 * H, 1.3 * W, 0.55 * H, '255,200,160', 0.5, { wake: s.wake(['fire'], 1000, 0, 0.3, true) }),
    light(sunX, 0.52 * H, (0.5 / 0.3) * wide, (0.5 / 0.3) * wide, '255,188,128', 0.75, { wake: s.wake(['fire'], 1000, 0, 0.3, true) }),
    group(sunX, sunY, [s.ell(0, 0, u(21), u(21), '#FFFAF2')], { id: 'sun' }),
  ];
  for (const side of [-1, 1]) {
    items.push(
      group(
        sunX + side * 1.04 * o,
        sunY,
        [
          s.glow(0, 0, u(22), u(34), '255,214,200', 0.6),
          s.ell(u(side * 2), 0, u(4), u(12), '#FF9F9C', 0.4),
          s.ell(0, 0, u(3), u(10), '#FFE9DE', 0.7),
          s.ell(u(-side * 2), 0, u(3), u(9), '#C4CCFF', 0.4),
          s.ell(0, 0, u(1.6), u(3), '#FFFFFF', 0.9),
        ],
        { wake: s.wake(['any'], 1000, 0.55, 0.0225, true) },
      ),
    );
  }
  const back = ridgeLine(d, 0.5, 0.035);
  const front = ridgeLine(d, 0.53, 0.022);
  items.push(
    group(
      0,
      0,
      [
        fillUnder(back, -0.1 * W, 1.1 * W, 16, 0.7 * H, '#C7CDEC', 0.96),
        lineAlong(back, -0.1 * W, 1.1 * W, 16, '#FFF0E6', 1.2, 0.7),
        fillUnder(front, -0.1 * W, 1.1 * W, 16, 0.7 * H, '#B7C1E6', 0.98),
        lineAlong(front, -0.1 * W, 1.1 * W, 16, '#FFF0E6', 1.2, 0.6),
      ],
      { id: 'ice-ridges' },
    ),
    light(0.3 * W, 0.46 * H, 0.75 * W, 0.24 * H, '255,222,214', 0.7),
    mist('mist-2', 0.5 * H, 1.1 * W, 0.13 * H, 0.85, 2.2, d),
    mist('mist-3', 0.535 * H, 0.8 * W, 0.1 * H, 0.7, -1.6, d),
    group(0, 0, [fillUnder(snowLine, -0.1 * W, 1.1 * W, 16, 0.6 * H, '#E6E1EE'), lineAlong(snowLine, -0.1 * W, 1.1 * W, 16, '#FFF6EE', 1.6, 0.9)]),
    {
      t: 'band',
      id: 'plain',
      y0: 0.545,
      y1: 1.745,
      stops: [
        [0, '#E6E1EE'],
        [0.1, '#DCDEEF'],
        [0.32, '#CCD3EA'],
        [0.62, '#BCC7E6'],
        [1, '#AAB7DC'],
      ],
    },
    light(0.3 * W, 0.72 * H, 0.3 * W, 0.5 * H, '255,214,196', 0.45),
    light(0.3 * W, 0.545 * H, 0.8 * W, 0.12 * H, '255,226,214', 0.5),
  );
  const drifts: SceneShape[] = [];
  for (let i = 0; i < 24; i += 1) {
    const x = d.range(-0.05, 1.05) * W;
    const y = d.range(0.58, 1) * H;
    const w = d.range(40, 120) * (y / (0.7 * H));
    const h = w * d.range(0.05, 0.09);
    drifts.push(
      s.path(
        kit.outline(pt(x - w, y), [
          ['q', pt(x - w * 0.3, y + h * 0.9), pt(x + w, y + h * 0.3)],
          ['q', pt(x, y + h * 1.6), pt(x - w, y)],
        ]),
        '#7F8DCA',
        0.1,
      ),
      s.path(
        kit.outline(pt(x - w, y), [
          ['q', pt(x - w * 0.2, y - h * 1.4), pt(x + w, y + h * 0.3)],
          ['q', pt(x, y + h * 0.4), pt(x - w, y)],
        ]),
        '#FFF7F3',
        0.55,
      ),
    );
  }
  for (let i = 0; i < 46; i += 1) {
    const x = d.range(-0.05, 1.05) * W;
    const y = d.range(0.57, 1) * H;
    const len = d.range(20, 80) * (y / (0.7 * H));
    drifts.push(s.line([pt(x, y), pt(x + len * 0.5, y - 1.5), pt(x + len, y)], '#FFFFFF', u(1.2), 0.35, true));
  }
  items.push(group(0, 0, drifts));
  const pond = (rx: number, ry: number, c: string, a?: number, dy = 0) => s.ell(0, u(dy), u(rx), u(ry), c, a);
  items.push(
    group(
      0.73 * W,
      0.78 * H,
      [
        pond(150, 30, '#B9D2EC', 0.9, 3),
        pond(146, 27, '#F1F5FB'),
        pond(120, 20, '#DCEAF7'),
        s.line([pt(-100, -4), pt(-30, 6), pt(40, -2), pt(110, 8)], '#FFFFFF', u(1.4), 0.8),
        s.line([pt(-70, 10), pt(-10, 2), pt(60, 12)], '#9DB6DC', u(1), 0.6),
        s.line([pt(-20, -14), pt(20, -6), pt(70, -16)], '#9DB6DC', u(1), 0.5),
        s.ell(u(-40), u(-8), u(50), u(5), '#FFF1E6', 0.7),
      ],
      { id: 'ice' },
    ),
  );
  const rocks: SceneShape[] = [];
  for (let i = 0; i < 7; i += 1) {
    const x = d.range(0.05, 0.95) * W;
    const y = d.range(0.62, 0.96) * H;
    const r = d.range(6, 16) * (y / (0.7 * H));
    rocks.push(s.ell(u(x), u(y), u(r * 1.5), u(r * 0.8), '#C3CBE8'), s.ell(u(x - r * 0.2), u(y - r * 0.5), u(r * 0.9), u(r * 0.25), '#FFF4EC', 0.9));
  }
  items.push(group(0, 0, rocks), mist('mist-6', 0.6 * H, 0.9 * W, 0.1 * H, 0.75, 3.2, d));
  for (let i = 0; i < 84; i += 1) {
    const x = d.range(0, 1) * W;
    const y = d.range(0.56, 1) * H;
    const r = d.range(2, 5) * (y / (0.7 * H));
    const colour = d.next() < 0.5 ? '#CFE4FF' : '#FFF6EA';
    items.push(group(x, y, [star(0, 0, r, colour, 0.9)], { life: { twinkle: { rate: d.range(0.5, 2), phase: d.next() } } }));
  }
  for (let i = 0; i < 14; i += 1) {
    const y = d.range(0.5, 0.98) * H;
    const len = d.range(40, 120);
    const speed = d.range(14, 58);
    items.push(
      group(0, y, [s.line([pt(-len / 2, 0), pt(0, -2), pt(len / 2, 0)], '#FFFFFF', u(1.1), 0.3, true)], {
        life: { drift: { speed: u(speed), start: u(d.range(0, 1.8 * W)), span: u(1.8 * W), margin: u(0.4 * W) } },
      }),
    );
  }
  items.push(
    behaviour('passing-haze', { r: 250, g: 247, b: 255, y: 0.66, width: u(0.55 * W), height: u(0.1 * H), from: -0.3, to: 1.3, every: 79, after: 24, lasts: 34, alpha: 0.6 }),
    behaviour('snowfall', { seed: 1067, count: 80, size: 1.2, speed: 9, halo: 2.4, haloAlpha: 0.1, coreAlpha: 0.8 }),
    behaviour('snowfall', { seed: 1068, count: 26, size: 3.6, speed: 15, halo: 2.6, haloAlpha: 0.14, coreAlpha: 0.9, soft: 1 }),
    behaviour('frost', { horizon: 0.5 }),
  );
  return sceneOf(1066, 'tundra', items, [behaviour('snowfall', { seed: 1069, count: 9, size: 8, speed: 24, halo: 2.2, haloAlpha: 0.12, coreAlpha: 0.42, edge: 1 })]);
}
