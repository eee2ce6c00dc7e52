import type { Scene, SceneItem, SceneShape } from '../../model/Scene';
import { sceneShapes as s } from '../sceneShapes';
import { draws, group, H, pt, sceneOf, u, W } from './worldKit';

/** The island's measure on the design canvas: min(W x 0.7, H x 1.4) x 0.62. */
const D = Math.min(W * 0.7, H * 1.4) * 0.62;
const c = D / 2;
const l = 0.075 * D;
const depth = 0.4 * D;
const centreX = W / 2;
const centreY = 0.55 * H;

const cloudX = [-0.18, 0.455, 0.125, 0.89, 0.015, 0.46, 0.395, 1.025, 1.17, 0.81, -0.16];
const tiers = [
  { count: 4, scale: 1.35, alpha: 0.6, speed: 5, height: 0.12 },
  { count: 4, scale: 1, alpha: 0.72, speed: 9, height: 0.3 },
  { count: 3, scale: 0.7, alpha: 0.85, speed: 15, height: 0.5 },
];

/** Half the underside's width at a depth share (0 at the rim, 1 at the tip). */
const undersideHalf = (f: number) => c * (1 - f ** 1.5) * 0.92;

function islandShapes(d: ReturnType<typeof draws>): SceneShape[] {
  const shapes: SceneShape[] = [
    s.ell(0, u(282.208), u(0.7 * c), u(14), '#8AA6BD', 0.1),
    s.path([pt(-c, 0), pt(-1.03 * c, 0.35 * depth), pt(-0.55 * c, 0.75 * depth), pt(0.04 * c, depth), pt(0.55 * c, 0.72 * depth), pt(1.03 * c, 0.32 * depth), pt(c, 0)], '#B59B78'),
  ];
  for (let i = 0; i < 9; i += 1) {
    const f = d.range(0.2, 0.7);
    const y = f * depth;
    const x = d.range(-0.7, 0.7) * undersideHalf(f);
    const w = d.range(26, 58);
    const h = d.range(12, 24);
    const a = d.range(0.28, 0.44);
    shapes.push(s.poly([pt(x - w / 2, y - h / 3), pt(x + w / 3, y - h / 2), pt(x + w / 2, y + h / 3), pt(x - w / 4, y + h / 2)], '#8E8479', a));
  }
  for (const f of [0.16, 0.3, 0.46]) {
    const half = undersideHalf(f) * 0.85;
    const y = f * depth;
    shapes.push(s.line([pt(-half, y), pt(-half / 3, y + 9), pt(half / 3, y + 7), pt(half, y - 3)], '#7E7062', u(1), 0.3, true));
  }
  shapes.push(s.ell(0, u(0.35 * l), u(c), u(1.05 * l), '#9D8466'), s.ell(0, 0, u(c), u(l), '#A9D18D'), s.ell(0, u(-5), u(0.94 * c), u(0.8 * l), '#BCDFA0'));
  return shapes;
}

/** The default world: a floating island under drifting clouds. */
export function islandWorld(): Scene {
  const d = draws(2026);
  const items: SceneItem[] = [
    group(
      0.82 * W,
      0.15 * H,
      Array.from({ length: 9 }, (_, k) => s.ell(0, 0, u(30 + 22 * k), u(30 + 22 * k), '#FFF1C9', 0.07)),
    ),
  ];
  for (let n = 0; n < 3; n += 1) {
    const r = d.range(50, 110);
    const y = (0.1 + 0.13 * n + d.range(0, 0.05)) * H;
    const speed = d.range(1, 2.4);
    const start = d.range(0, 1580);
    items.push(
      group(
        0,
        y,
        [
          s.ell(0, 0, u(r / 2), u(0.06 * r), '#BCD6C6', 0.85),
          s.path(
            [pt(-r / 2, 0), pt(-0.4 * r, 0.22 * r), pt(-0.1 * r, 0.34 * r), pt(0.02 * r, 0.42 * r), pt(0.2 * r, 0.3 * r), pt(0.42 * r, 0.18 * r), pt(r / 2, 0)],
            '#B5C8D6',
            0.8,
          ),
        ],
        { id: `islet-${n}`, life: { drift: { speed: u(speed), start: u(start), span: u(1580), margin: u(150) } } },
      ),
    );
  }
  let cloud = 0;
  for (const tier of tiers) {
    for (let i = 0; i < tier.count; i += 1) {
      const count = 5 + Math.floor(d.next() * 3);
      const shadows: SceneShape[] = [];
      const bodies: SceneShape[] = [];
      for (let t = 0; t < count; t += 1) {
        const x = (t - count / 2) * 34 * tier.scale + d.range(-6, 6);
        const y = d.range(-7, 7) * tier.scale;
        const r = d.range(20, 38) * tier.scale;
        shadows.push(s.ell(u(x), u(y + 0.2 * r), u(r), u(r), '#C9D9E8', tier.alpha / 2));
        bodies.push(s.ell(u(x), u(y), u(r), u(r), '#FFFFFF', tier.alpha));
      }
      const x = cloudX[cloud]!;
      const y = (tier.height + d.range(0, 0.18)) * H;
      const speed = tier.speed * d.range(0.8, 1.2) * 0.55;
      items.push(
        group(x * W, y, [...shadows, ...bodies], {
          id: `cloud-${cloud + 3}`,
          s: 0.55,
          life: { drift: { speed: u(speed), at: (x + 0.6) / 2.2, air: false } },
        }),
      );
      cloud += 1;
    }
  }
  items.push(group(centreX, centreY, islandShapes(d), { id: 'island' }));
  for (let i = 0; i < 7; i += 1) {
    const x = centreX + d.range(-0.65, 0.65) * c;
    const y = centreY + depth * d.range(0.2, 0.45) + 0.05 * Math.abs(x - centreX);
    const hang = d.range(22, 62);
    const bend = d.range(-9, 9);
    items.push(
      group(x, y, [s.line([pt(0, 0), pt(bend * 0.2, hang / 3), pt(bend * 0.8, (2 * hang) / 3), pt(bend, hang)], '#6F8A52', u(1.2), 0.75, true)], {
        life: { sway: { amp: 0, rate: 1, wind: 0.3 } },
      }),
    );
  }
  for (let i = 0; i < 70; i += 1) {
    const angle = ((i + d.next()) / 70) * Math.PI;
    const x = centreX + Math.cos(angle) * c * 0.97;
    const y = centreY + Math.sin(angle) * l * 0.92;
    const tall = d.range(3, 9);
    const lean = d.range(-2, 2);
    const colour = d.next() < 0.5 ? '#86B56A' : '#9CCB80';
    items.push(
      group(x, y, [s.line([pt(0, 0), pt(lean * 0.3, -tall / 2), pt(lean, -tall)], colour, u(1.1), undefined, true)], {
        life: { sway: { amp: 0, rate: 1, wind: 0.65 } },
      }),
    );
  }
  for (let i = 0; i < 14; i += 1) {
    const x = centreX + d.range(-0.8, 0.8) * c;
    const y = centreY + d.range(-0.6, 0.4) * l;
    items.push(
      group(x, y, [s.ell(0, 0, u(1.5), u(1.5), '#FFFBE0', 0.7)], {
        life: { rise: { height: u(d.range(90, 240)), rate: d.range(0.03, 0.06), phase: d.next() } },
      }),
    );
  }
  return sceneOf(2026, 'island', items);
}
