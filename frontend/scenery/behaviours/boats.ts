import { Container, Graphics, type Sprite } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { optionsOf } from '../../model/behaviourOptions';
import { glowSprite } from '../glowSprite';
import type { BehaviourFactory } from '../SceneBehaviour';
import { BehaviourClock } from './BehaviourClock';
import { Hysteresis } from './Hysteresis';
import { StrokeCache } from './StrokeCache';
import { isFire, newest } from './strokeKinds';
import { strokeSamples } from './strokeSamples';

type Kind = 'sloop' | 'dinghy' | 'cutter';

/** x, y (fractions of the world), kind, faces left, hull and sail colours. */
const fleet: readonly (readonly [number, number, Kind, boolean, number, number])[] = [
  [0.33, 0.475, 'sloop', true, 0xf1e6d0, 0xf1e6d0],
  [0.56, 0.515, 'dinghy', false, 0xc97f66, 0xf1e6d0],
  [0.13, 0.555, 'cutter', false, 0x7b9bb3, 0xdfb561],
  [0.81, 0.585, 'sloop', true, 0xc97f66, 0xdfb561],
  [0.45, 0.635, 'dinghy', true, 0xdfb561, 0xf1e6d0],
  [0.24, 0.695, 'sloop', false, 0x7b9bb3, 0xf1e6d0],
  [0.67, 0.735, 'cutter', false, 0xf1e6d0, 0x7b9bb3],
  [0.98, 0.83, 'dinghy', true, 0x7b9bb3, 0xf1e6d0],
];

const wood = 0xa08a6c;
const lampColour = 0xfff0c6;

/** The quay line y(x) in px, and the boats' limits and homes it gives. */
export function boatHarbour(
  o: { horizon: number; quayBase: number; quayRun: number; quayWave: number },
  W: number,
  H: number,
): { quay: (x: number) => number; depth: (y: number) => number; leftmost: (homeY: number) => number } {
  const quay = (x: number) => H * (o.quayBase + (o.quayRun * x) / W + o.quayWave * Math.sin((3.1 * x) / W + 0.6));
  const depth = (y: number) => clamp((y - o.horizon * H) / (0.57 * H), 0, 1.2);
  const leftmost = (homeY: number) => {
    for (let i = 0; -0.3 * W + i * 0.01 * W <= W; i += 1) {
      const x = -0.3 * W + i * 0.01 * W;
      if (quay(x) - homeY >= 0.035 * H) return x;
    }
    return W;
  };
  return { quay, depth, leftmost };
}

interface Measures {
  readonly s: number;
  readonly L: number;
  readonly h: number;
  readonly m: number;
  readonly b: number;
  readonly mast: number;
}

function measures(kind: Kind, s: number): Measures {
  const L = s * (kind === 'dinghy' ? 0.34 : kind === 'cutter' ? 0.4 : 0.42);
  const h = L * (kind === 'dinghy' ? 0.34 : 0.36);
  return {
    s,
    L,
    h,
    m: s * (kind === 'dinghy' ? 0.5 : kind === 'cutter' ? 0.86 : 1),
    b: kind === 'dinghy' ? h * 1.25 : h * 1.6,
    mast: L * (kind === 'dinghy' ? 0.1 : 0.14),
  };
}

/** The hull facing right, the waterline at y = 0. */
function hullShape(g: Graphics, { L, h }: Measures, colour: number, alpha = 1): Graphics {
  return g
    .moveTo(-0.5 * L, -h)
    .lineTo(0.42 * L, -h)
    .quadraticCurveTo(0.56 * L, -h, 0.5 * L, -0.55 * h)
    .quadraticCurveTo(0.42 * L, 0, 0.3 * L, 0)
    .lineTo(-0.4 * L, 0)
    .quadraticCurveTo(-0.5 * L, -0.3 * h, -0.5 * L, -h)
    .fill({ color: colour, alpha });
}

function drawHull(g: Graphics, me: Measures, kind: Kind, hull: number): void {
  const { L, h, m, b, mast } = me;
  hullShape(g, me, hull);
  g.rect(-0.47 * L, -0.62 * h, 0.95 * L, 0.12 * h).fill({ color: hull === 0xf1e6d0 ? 0xc97f66 : 0xfaf4e6 });
  g.moveTo(-0.5 * L, -h)
    .lineTo(0.44 * L, -h)
    .stroke({ color: 0xfff7e4, width: Math.max(0.8, 0.05 * h) });
  if (kind === 'cutter') {
    g.rect(-0.3 * L, -1.55 * h, 0.36 * L, 0.55 * h).fill({ color: 0xf3e9d3 });
    g.rect(-0.33 * L, -1.62 * h, 0.42 * L, 0.1 * h).fill({ color: 0xc97f66 });
    g.rect(-0.24 * L, -1.38 * h, 0.08 * L, 0.16 * h).fill({ color: lampColour });
    g.rect(-0.08 * L, -1.38 * h, 0.08 * L, 0.16 * h).fill({ color: lampColour });
  }
  const line = Math.max(0.8, 0.012 * me.s);
  g.moveTo(mast, -h).lineTo(mast, -m).stroke({ color: wood, width: line });
  if (kind !== 'dinghy')
    g.moveTo(mast, -b)
      .lineTo(-0.42 * L, -b)
      .stroke({ color: wood, width: line });
  g.moveTo(-0.48 * L, -0.05 * h)
    .lineTo(0.34 * L, -0.05 * h)
    .stroke({ color: 0xf6f3e8, width: line, alpha: 0.55 });
}

/** The sails, drawn above the boom at y = 0 so that scaling lowers them onto it. */
function drawSails(g: Graphics, me: Measures, kind: Kind, sail: number): void {
  if (kind === 'dinghy') return;
  const { L, h, m, b, mast } = me;
  const top = -(m - b);
  g.poly([mast, top, mast, 0, -0.4 * L, 0]).fill({ color: sail });
  g.poly([mast - 0.02 * L, top * 0.8, mast - 0.02 * L, -0.05 * h, -0.12 * L, -0.05 * h]).fill({ color: 0xffffff, alpha: 0.4 });
  g.moveTo(mast, top * 0.5)
    .lineTo(-0.2 * L, -0.02 * h)
    .stroke({ color: 0x9d8d73, width: 0.8, alpha: 0.22 });
  if (kind === 'sloop') {
    g.poly([mast + 0.02 * L, top, 0.48 * L, b - h, mast + 0.04 * L, b - h]).fill({
      color: sail === 0xf1e6d0 ? 0xf7efdd : sail,
      alpha: 0.94,
    });
  }
}

interface Boat {
  readonly id: string;
  readonly node: Container;
  readonly sails: Container;
  readonly pennant: Graphics;
  readonly lantern: Sprite;
  readonly me: Measures;
  readonly homeX: number;
  readonly homeY: number;
  readonly leftmost: number;
  readonly rightmost: number;
  readonly berth: number;
  readonly phase: number;
  readonly rate: number;
  readonly awake: Hysteresis;
  x: number;
  speed: number;
  attention: number;
  fire: number;
}

export const boats: BehaviourFactory = (given, metrics, geometry) => {
  const o = optionsOf('boats', given);
  const { width: W, height: H } = metrics;
  const harbour = boatHarbour(o, W, H);
  const next = seededRandom(o.seed);
  const node = new Container();
  const water = new Graphics();
  node.addChild(water);
  const fleetOf: Boat[] = fleet.map(([fx, fy, kind, left, hull, sail], index) => {
    const homeX = fx * W;
    const homeY = fy * H;
    const me = measures(kind, H * (0.014 + 0.2 * harbour.depth(homeY)));
    const boat = new Container();
    boat.scale.x = left ? -1 : 1;
    const reflection = new Graphics();
    hullShape(reflection, me, hull, 0.24);
    reflection.moveTo(me.mast, -me.h).lineTo(me.mast, -me.m).stroke({ color: wood, width: 1, alpha: 0.12 });
    reflection.scale.y = -0.6;
    const body = new Graphics();
    drawHull(body, me, kind, hull);
    const sails = new Container();
    sails.position.set(0, -me.b);
    const sailShapes = new Graphics();
    drawSails(sailShapes, me, kind, sail);
    sails.addChild(sailShapes);
    const pennant = new Graphics().poly([me.mast, 0, me.mast - 0.2 * me.L, 0.04 * me.s, me.mast, 0.08 * me.s]).fill({ color: hull === 0xc97f66 ? 0xdfb561 : 0xc97f66 });
    const postX = -0.42 * me.L;
    const lampY = -me.h - 0.22 * me.s;
    const post = new Graphics()
      .moveTo(postX, -me.h)
      .lineTo(postX, lampY)
      .stroke({ color: wood, width: Math.max(0.8, 0.01 * me.s) })
      .circle(postX, lampY, Math.max(1, 0.025 * me.s))
      .fill({ color: lampColour });
    const lantern = glowSprite(geometry, '255,226,160', me.s * 0.75, me.s * 0.75, 0.36);
    lantern.position.set(postX, lampY);
    boat.addChild(reflection, body, sails, pennant, post, lantern);
    node.addChild(boat);
    const phase = next() * 2 * Math.PI;
    const rate = 0.35 + next() * 0.25;
    return {
      id: `boat-${index}`,
      node: boat,
      sails,
      pennant,
      lantern,
      me,
      homeX,
      homeY,
      leftmost: harbour.leftmost(homeY),
      rightmost: 1.3 * W,
      berth: ((index % 3) - 1) * me.L * 3.2,
      phase,
      rate,
      awake: new Hysteresis(0.6, 0.5),
      x: homeX,
      speed: 0,
      attention: 0,
      fire: 0,
    };
  });
  const samples = new StrokeCache((s: Stroke) => strokeSamples(s, 10));
  const clock = new BehaviourClock();
  return {
    node,
    targets: () => fleetOf.map((b) => ({ id: b.id, node: b.node })),
    answers: () => fleetOf.filter((b) => b.awake.state).length,
    update(worldTime, reduced, strokes) {
      clock.step(worldTime, reduced);
      const { t, dt } = clock;
      samples.prune(strokes);
      const sources = newest(
        strokes.filter((s) => s.points.length > 0),
        24,
      ).map((s) => ({
        samples: samples.get(s),
        points: s.points.length,
        fire: isFire(s),
      }));
      const direct = clock.first || reduced;
      water.clear();
      for (const boat of fleetOf) {
        let sum = 0;
        let pull = 0;
        let fire = 0;
        for (const source of sources) {
          let dist = Infinity;
          let sx = 0;
          for (const p of source.samples) {
            const d = Math.hypot(p.x - boat.homeX, (p.y - boat.homeY) * 0.4);
            if (d < dist) {
              dist = d;
              sx = p.x;
            }
          }
          const w = clamp(1 - dist / (0.5 * W)) ** 1.3 * clamp(source.points / 10);
          sum += w;
          pull += w * sx;
          if (source.fire) fire += w;
        }
        const D = clamp(sum);
        const target =
          sum > 0 ? clamp(boat.homeX + (pull / sum - boat.homeX) * 0.92 * D + boat.berth * D, boat.leftmost, boat.rightmost) : clamp(boat.homeX, boat.leftmost, boat.rightmost);
        const A = clamp(1.15 * sum);
        boat.awake.update(A);
        if (direct) {
          boat.x = target;
          boat.attention = A;
          boat.fire = clamp(fire);
          boat.speed = 0;
        } else {
          const limit = 0.05 * W * dt;
          const step = clamp((target - boat.x) * (1 - Math.exp(-0.7 * dt)), -limit, limit);
          boat.x += step;
          // No time passed: no speed, rather than 0 / 0.
          boat.speed = dt > 0 ? Math.abs(step) / dt : 0;
          boat.attention = clock.ease(boat.attention, A, 1.2);
          boat.fire = clock.ease(boat.fire, clamp(fire), 1.2);
        }
        const { L, h, m, b } = boat.me;
        boat.node.position.set(boat.x, boat.homeY + Math.sin(boat.rate * t + boat.phase) * 0.05 * L);
        boat.node.rotation = reduced ? 0 : 0.022 * Math.sin(0.8 * boat.rate * t + 2 * boat.phase);
        boat.sails.scale.set(1 + 0.02 * Math.sin(0.6 * t + boat.phase) * boat.attention, 0.2 + 0.8 * boat.attention);
        boat.pennant.y = -b - (m - b) * (0.04 + 0.96 * boat.attention);
        boat.lantern.alpha = clamp(0.36 + 0.5 * boat.attention + 0.5 * boat.fire + 0.04 * Math.sin(1.3 * t + boat.phase));
        const glow = boat.me.s * 0.75 * (1 + 0.25 * boat.attention + 0.5 * boat.fire);
        boat.lantern.width = boat.lantern.height = glow;
        const k0 = reduced ? 0.5 : (((0.12 * t + boat.phase) % 1) + 1) % 1;
        for (const k of [k0, (k0 + 0.5) % 1]) {
          water.ellipse(boat.x, boat.homeY + 0.6 * h, (L * (1.15 + 0.9 * k)) / 2, (h * (0.5 + 0.5 * k)) / 2).stroke({ color: 0xf8f6ee, width: 1, alpha: (1 - k) * 0.34 });
        }
        if (boat.speed > 0.5) {
          const behind = boat.x - Math.sign(boat.x < target ? 1 : -1) * 0.5 * L;
          water.ellipse(behind, boat.homeY + 0.6 * h, 0.8 * L, 0.35 * h).stroke({ color: 0xffffff, width: 1.3, alpha: clamp(boat.speed / 40) * 0.4 });
        }
      }
    },
  };
};
