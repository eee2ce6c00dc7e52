import { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { pointAtDistance } from '../../model/pointAtDistance';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { AnimalView, type AnimalFrame, type CreatureState } from './AnimalView';
import { drawTrail, ownClock } from './motion';
import { crawlSpeed, hideAt, snailLayout, type Snail } from './snailLayout';
import { line } from './shapes';

const shells = [
  { shell: 0xc79a62, swirl: 0x8f6a3e, shine: 0xe8c796, foot: 0xdcc79a },
  { shell: 0xb9808f, swirl: 0x7e4f60, shine: 0xe2b4bf, foot: 0xcbbfae },
  { shell: 0xa3a76a, swirl: 0x6a6e3c, shine: 0xd0d3a0, foot: 0xd0d1a4 },
];
const footOutline = 0xa28f6c;
/** The foot's side profile from tail to head, in units of the snail's size. */
const footProfile = [
  [-2.2, 0],
  [-1.9, -0.25],
  [-1.4, -0.42],
  [-0.8, -0.5],
  [-0.2, -0.55],
  [0.4, -0.58],
  [1, -0.6],
  [1.5, -0.66],
  [1.9, -0.6],
  [2.15, -0.35],
  [2.2, 0],
  [0.8, 0.05],
  [-1, 0.05],
] as const;

interface SnailState extends CreatureState {
  started: boolean;
  distance: number;
  direction: number;
  pause: number;
  ripple: number;
}

export class SnailView extends AnimalView<Snail[], SnailState> {
  /** The fresh slime behind each snail and its twinkles, redrawn every frame. */
  private readonly fresh = new Graphics();

  constructor(stroke: Stroke) {
    super(stroke, snailLayout);
    this.container.addChild(this.fresh);
  }

  protected makeState(shape: Graphics): SnailState {
    return { shape, started: false, distance: 0, direction: 1, pause: 0, ripple: 0 };
  }

  protected drawGround(g: Graphics, frame: AnimalFrame): void {
    drawTrail(g, this.stroke.points, frame.revealed, 0xdbe9ef, 3.4, 0.5);
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const { dt, t, reduced } = frame;
    const L = strokeLength(this.stroke);
    this.fresh.clear();
    this.layout.forEach((snail, i) => {
      const state = this.creature(i);
      const g = state.shape;
      g.clear();
      const age = frame.elapsed - snail.bornAt;
      const presence = this.presence(age, 700);
      g.visible = presence > 0;
      if (!g.visible) return;
      if (!state.started || reduced) {
        state.started = true;
        state.distance = snail.start;
        state.direction = snail.direction;
        state.pause = 0;
      }
      const s = ownClock(age, reduced);
      const here = pointAtDistance(this.stroke, state.distance);
      const m = this.moisture(here.x, here.y);
      const hide = reduced ? 0 : hideAt(snail, s, m);
      if (!reduced && L > 0) {
        if (state.pause > 0) state.pause -= dt;
        else {
          const speed = crawlSpeed(snail, here.speed, m, hide);
          state.distance += state.direction * speed * dt;
          if (state.distance >= L || state.distance <= 0) {
            state.distance = clamp(state.distance, 0, L);
            state.direction = -state.direction;
            state.pause = 1.4;
          }
          if (speed > 0.5) state.ripple += 3.4 * dt;
        }
      }
      const p = pointAtDistance(this.stroke, state.distance);
      if (presence > 0.5) this.freshSlime(state, t, reduced);
      const S = snail.size * (0.6 + 0.4 * presence);
      g.position.set(p.x, p.y - 1);
      g.scale.set(state.direction * S, S);
      g.rotation = clamp(Math.atan(Math.tan(p.angle)), -0.9, 0.9);
      drawSnail(g, snail, state.ripple, hide, presence);
    });
    this.hideFrom(this.layout.length);
  }

  /** The last 110 px behind the snail, freshly wet, with four twinkles. */
  private freshSlime(state: SnailState, t: number, reduced: boolean): void {
    const g = this.fresh;
    const steps = 12;
    for (let k = 0; k <= steps; k += 1) {
      const p = pointAtDistance(this.stroke, state.distance - (state.direction * (110 * k)) / steps);
      if (k === 0) g.moveTo(p.x, p.y);
      else g.lineTo(p.x, p.y);
    }
    g.stroke({ color: 0xffffff, width: 1.8, alpha: 0.55, cap: 'round', join: 'round' });
    if (reduced) return;
    for (let j = 0; j < 4; j += 1) {
      const p = pointAtDistance(this.stroke, state.distance - state.direction * (14 + 24 * j + 6 * Math.sin(1.5 * t + 2.1 * j)));
      g.circle(p.x, p.y, 0.9).fill({ color: 0xffffff, alpha: clamp(0.5 + 0.4 * Math.sin(3.1 * t + 1.7 * j)) });
    }
  }
}

function drawSnail(g: Graphics, snail: Snail, ripple: number, hide: number, a: number): void {
  const colours = shells[snail.shell]!;
  const length = 1 - 0.78 * hide;
  const foot: number[] = [];
  footProfile.forEach(([x, y], k) => {
    const top = y < 0 ? 0.06 * Math.sin(ripple + k * 1.3) : 0;
    foot.push(x * length, y + top);
  });
  g.poly(foot).fill({ color: colours.foot, alpha: a }).stroke({ color: footOutline, width: 0.08, alpha: a });
  const out = 1 - hide;
  if (out > 0.02) {
    const hx = 1.7 * length;
    for (const [dx, tall] of [
      [0.05, 1.2],
      [0.35, 1],
    ] as const) {
      const ex = hx + dx + 0.25 * out;
      const ey = -0.55 - tall * out;
      line(g, hx + dx, -0.55, ex, ey, 0.12, colours.foot, a);
      g.circle(ex, ey, 0.16 * out).fill({ color: 0x2b2826, alpha: a });
      g.circle(ex + 0.05, ey - 0.05, 0.05 * out).fill({ color: 0xffffff, alpha: a });
    }
    line(g, hx + 0.5, -0.3, hx + 0.5 + 0.5 * out, -0.2, 0.08, colours.foot, a);
  }
  // The shell and its spiral.
  const cx = -0.35;
  const cy = -1.45;
  const R = 1.35;
  g.circle(cx, cy, R).fill({ color: colours.shell, alpha: a });
  const points = 48;
  for (let k = 0; k <= points; k += 1) {
    const u = k / points;
    const angle = u * snail.turns * 2 * Math.PI;
    const r = R * 0.9 * (1 - u);
    const x = cx + r * Math.cos(angle);
    const y = cy + r * Math.sin(angle);
    if (k === 0) g.moveTo(x, y);
    else g.lineTo(x, y);
  }
  g.stroke({ color: colours.swirl, width: 0.14, alpha: a, cap: 'round' });
  g.arc(cx, cy, R * 0.82, -2.6, -1.5).stroke({ color: colours.shine, width: 0.16, alpha: a, cap: 'round' });
}
