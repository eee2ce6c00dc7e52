import type { Scene, SceneItem, SceneShape } from '../../model/Scene';
import { sceneShapes as s } from '../sceneShapes';
import { behaviour, draws, group, H, kit, light, pt, sceneOf, u, W, type Draws } from './worldKit';

const R = Math.min(0.24 * W, 0.3 * H);
const cx = 0.5 * W;
const cy = 0.48 * H;
const turn = 2 * Math.PI;
/** The village pieces are drawn at this scale. */
const pieceScale = 1.5;
/** The fractional turn of an angle in radians, 0 to 1. */
const turnOf = (angle: number) => (((angle / turn) % 1) + 1) % 1;
const sunOrbit = { rx: u(0.44 * W), ry: u(0.4 * H), rate: 0.03 };
const sunOptions = { sunPhase: -2.3, sunRate: 0.03, sunRx: sunOrbit.rx, sunRy: sunOrbit.ry };

type Piece = 'house' | 'tree' | 'lamp' | 'pine' | 'flowers' | 'tower';
const pieces: readonly Piece[] = [
  'house',
  'tree',
  'lamp',
  'pine',
  'flowers',
  'tree',
  'house',
  'pine',
  'tower',
  'flowers',
  'lamp',
  'tree',
  'house',
  'pine',
  'flowers',
  'lamp',
  'tree',
  'house',
  'pine',
  'flowers',
  'tree',
  'lamp',
];
const crowns = ['#A9D48E', '#8FC7A0', '#D0DC92', '#B7D99F'];
const walls = ['#F6E9C9', '#F3D9D2', '#E4E8CF'];
const roofs = ['#E5A894', '#8FB7BD', '#CF9FB4'];

/** A village piece standing on the origin, and how far out its light sits (px), if it has one. */
function pieceShapes(piece: Piece, n: number, d: Draws): { shapes: SceneShape[]; light?: number } {
  switch (piece) {
    case 'house': {
      const w = 12;
      return {
        shapes: [
          kit.rrect(u(-w), u(-18), u(2 * w), u(19), u(1.5), walls[n % 3]!),
          s.poly([pt(-w - 3, -17), pt(0, -30), pt(w + 3, -17)], roofs[n % 3]!),
          kit.rrect(u(-3), u(-9), u(6), u(10), u(1), '#B78F78'),
          kit.rrect(u(5), u(-14), u(4.5), u(4.5), u(0.8), '#CDBFA0'),
        ],
        light: 12,
      };
    }
    case 'tree': {
      const c = crowns[Math.floor(d.next() * 4)]!;
      return { shapes: [s.line([pt(0, 1), pt(0, -16)], '#A98B6C', u(3)), s.ell(0, u(-22), u(10), u(11), c), s.ell(u(-3), u(-25), u(5), u(5), '#FFFFFF', 0.18)] };
    }
    case 'pine': {
      const c = d.next() < 0.5 ? '#84BF9F' : '#74B093';
      return { shapes: [s.line([pt(0, 1), pt(0, -6)], '#A98B6C', u(2.5)), s.poly([pt(-9, -5), pt(0, -34), pt(9, -5)], c)] };
    }
    case 'lamp':
      return { shapes: [s.line([pt(0, 1), pt(0, -22)], '#8A8F9E', u(1.6)), s.ell(0, u(-24), u(3), u(3), '#CFC9B0')], light: 24 };
    case 'tower':
      return {
        shapes: [
          kit.rrect(u(-7), u(-40), u(14), u(41), u(1.5), '#F8F1E2'),
          s.poly([pt(-7, -26), pt(7, -26), pt(7, -22), pt(-7, -22)], '#E8A09A'),
          s.poly([pt(-9, -39), pt(0, -52), pt(9, -39)], '#8FB7BD'),
        ],
        light: 34,
      };
    case 'flowers': {
      const shapes: SceneShape[] = [];
      for (let k = 0; k < 4; k += 1) {
        const x = (k - 1.5) * 4;
        const tall = 6 + 3 * (k % 2);
        shapes.push(
          s.line([pt(x, 1), pt(x * 1.2, -tall)], '#6FA98C', u(1)),
          s.ell(u(x * 1.2), u(-tall), u(2.4), u(2.4), ['#F7C9D6', '#FFF0B0', '#D9CDF2'][(n + k) % 3]!),
          s.ell(u(x * 1.2), u(-tall), u(0.9), u(0.9), '#F4B04E'),
        );
      }
      return { shapes };
    }
  }
}

/** A tiny planet with a village round its rim, circled by its sun and moon. */
export function planetWorld(): Scene {
  const d = draws(2027);
  const sunPhase = turnOf(-2.3);
  const items: SceneItem[] = [
    group(cx, cy, [s.glow(0, 0, u(1.7 * R), u(1.7 * R), '255,236,186', 0.55), s.ell(0, 0, u(21), u(21), '#FFFBE8')], {
      id: 'sun',
      life: { orbit: { ...sunOrbit, phase: sunPhase } },
    }),
    group(
      cx,
      cy,
      [
        s.glow(0, 0, u(60), u(60), '222,226,255', 0.6),
        s.ell(0, 0, u(13), u(13), '#F6F2E4'),
        s.ell(u(-4), u(-3), u(3), u(3), '#E0DAC6'),
        s.ell(u(4), u(3), u(2.4), u(2.4), '#E0DAC6'),
        s.ell(u(-1), u(6), u(1.6), u(1.6), '#E0DAC6'),
      ],
      { id: 'moon', life: { orbit: { rx: 0.82 * sunOrbit.rx, ry: 0.82 * sunOrbit.ry, rate: sunOrbit.rate, phase: turnOf(-2.3 + Math.PI + 0.45) } } },
    ),
    light(cx, cy, 3.3 * R, 3.3 * R, '255,250,236', 0.65),
  ];
  for (let k = 0; k < 7; k += 1) {
    const l = d.range(1.4, 2.15);
    const rate = d.range(0.012, 0.026) * (k % 2 === 0 ? -1 : 1);
    const phase = d.next();
    const count = 5 + Math.floor(d.next() * 2);
    const shapes: SceneShape[] = [s.ell(0, u(5), u(count * 7), u(6), '#D2C8E6', 0.6)];
    for (let p = 0; p < count; p += 1) {
      const r = d.range(7, 12);
      shapes.push(s.ell(u((p - (count - 1) / 2) * 9), u(-d.range(0, 6)), u(r), u(r * 0.85), '#FFFFFF', 0.82));
    }
    items.push(group(cx, cy, shapes, { id: `cloud-${k}`, life: { orbit: { rx: u(1.2 * l * R), ry: u(0.76 * l * R), rate, phase, lean: 0.22 } } }));
  }
  const lamps: { angle: number; out: number }[] = [];
  pieces.forEach((piece, k) => {
    const angle = (k / 22) * turn + d.range(-0.045, 0.045);
    const built = pieceShapes(piece, k, d);
    const standing = ((angle + Math.PI / 2 + Math.PI) % turn) - Math.PI;
    items.push(
      group(cx, cy, built.shapes, {
        s: pieceScale,
        r: standing,
        life: { orbit: { rx: u(0.975 * R), ry: u(0.975 * R), rate: 0, phase: turnOf(angle) }, sway: { amp: 0.025, rate: 0.8, wind: 0 } },
      }),
    );
    if (built.light !== undefined) lamps.push({ angle, out: 0.975 * R + pieceScale * built.light });
  });
  lamps.forEach(({ angle, out }, index) => {
    items.push(
      behaviour('village-lamp', {
        radius: u(R),
        angle,
        centreX: 0.5,
        centreY: 0.48,
        size: 0.4,
        dx: u(Math.cos(angle) * out),
        dy: u(Math.sin(angle) * out),
        index,
        ...sunOptions,
      }),
    );
  });
  items.push(
    behaviour('planet-ground', { x: 0.5, y: 0.48, radius: u(R), ...sunOptions }, 'tiny-planet'),
    behaviour('planet-life', { x: 0.5, y: 0.48, radius: u(R), seed: 2028, count: 22 }),
  );
  return sceneOf(2027, 'planet', items);
}
