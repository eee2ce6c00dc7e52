import type { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { pointAtDistance } from '../../model/pointAtDistance';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { AnimalView, type AnimalFrame, type CreatureState } from './AnimalView';
import { ladybirdEase, ladybirdLayout, type Ladybird, type LadybirdLayout } from './ladybirdLayout';
import { ownClock } from './motion';
import { scriptAt } from './script';
import { at, ellipse, line } from './shapes';

const coats = [0xe0483c, 0xee7a34, 0xc23a48];
const ink = 0x2b2826;
/** Spot places on the wing cases (x along the body, y across), the first `spots` shown. */
const spotPlaces = [
  [0.1, 0.45],
  [-0.45, 0.4],
  [0.35, 0.75],
  [-0.2, 0.78],
  [-0.7, 0.2],
  [0.55, 0.2],
  [-0.75, 0.62],
] as const;

interface LadybirdState extends CreatureState {
  heading: number;
  legs: number;
}

export class LadybirdView extends AnimalView<LadybirdLayout, LadybirdState> {
  constructor(stroke: Stroke) {
    super(stroke, ladybirdLayout);
  }

  /** A flight rises with its length, up to 0.12 of the stroke. */
  override get reach(): number {
    return Math.max(super.reach, 40 + 0.12 * strokeLength(this.stroke));
  }

  protected makeState(shape: Graphics): LadybirdState {
    return { shape, heading: Number.NaN, legs: 0 };
  }

  protected override groundMoves(): boolean {
    return true;
  }

  protected drawGround(g: Graphics, frame: AnimalFrame): void {
    const points = this.stroke.points;
    const shown = frame.revealed;
    for (let i = 1; i < shown; i += 1) {
      const a = points[i - 1]!;
      const b = points[i]!;
      line(g, a.x, a.y, b.x, b.y, 3 + 3 * b.pressure, 0x7bb26b, 0.92);
    }
    for (let i = 1; i < shown; i += 1) line(g, points[i - 1]!.x, points[i - 1]!.y - 0.8, points[i]!.x, points[i]!.y - 0.8, 1, 0xb4d89a, 0.75);
    const reach = shown > 0 ? points[shown - 1]!.distance : -1;
    for (const leaf of this.layout.leaves) {
      const grown = clamp((reach - leaf.at) / 40);
      if (grown <= 0) continue;
      const p = pointAtDistance(this.stroke, leaf.at);
      const sway = frame.reduced ? 0 : Math.sin(1.2 * frame.t + leaf.phase) * leaf.length * 0.12;
      const angle = p.angle + 1.05 * leaf.side;
      const length = leaf.length * grown;
      at(g, p.x, p.y, angle);
      g.moveTo(0, 0)
        .quadraticCurveTo(length * 0.5, -length * 0.32, length, sway)
        .quadraticCurveTo(length * 0.5, length * 0.32, 0, 0);
      g.fill({ color: 0x8cc07a, alpha: 0.9 });
      g.restore();
    }
    for (let d = 16; d <= reach; d += 30) {
      const p = pointAtDistance(this.stroke, d);
      const m = this.moisture(p.x, p.y);
      if (m < 0.15) continue;
      g.circle(p.x, p.y - 2, 1 + 1.3 * m).fill({ color: 0xffffff, alpha: 0.35 + 0.4 * m });
      g.circle(p.x - 0.4, p.y - 2.5, 0.4).fill({ color: 0xffffff, alpha: 0.9 });
    }
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const { dt, reduced } = frame;
    const birds = this.layout.ladybirds;
    birds.forEach((bird, i) => {
      const state = this.creature(i);
      const g = state.shape;
      g.clear();
      const age = frame.elapsed - bird.bornAt;
      const presence = this.presence(age, 500);
      g.visible = presence > 0;
      if (!g.visible) return;
      const s = ownClock(age, reduced);
      const play = scriptAt(bird, s, 0, ladybirdEase);
      const p = pointAtDistance(this.stroke, play.d);
      const moving = play.to !== play.from;
      if (moving || Number.isNaN(state.heading)) state.heading = p.angle + (play.to < play.from ? Math.PI : 0);
      const flying = play.kind === 'fly';
      const span = Math.abs(play.to - play.from);
      const rise = flying ? Math.sin(Math.PI * play.u) * (10 + 0.12 * span) : 0;
      const wings = flying ? clamp(Math.min(6 * play.u, 6 * (1 - play.u))) * 0.8 : 0;
      if (play.kind === 'walk' && !reduced) state.legs += 12 * dt;
      const S = bird.size * (0.6 + 0.4 * presence) * (1 + 0.12 * Math.sin(Math.PI * play.u) * (flying ? 1 : 0));
      g.position.set(p.x, p.y - rise);
      g.rotation = state.heading;
      g.scale.set(S / 6, S / 6);
      if (rise > 0.5) ellipse(g, 0, (rise * 6) / S, 5, 3.2, 0, 0x2a3a22, 0.18 * presence);
      const antenna = reduced ? 0 : Math.sin(s * (play.kind === 'rest' ? 9 : 4) + bird.phase);
      drawLadybird(g, bird, wings, state.legs, antenna, presence);
    });
    this.hideFrom(birds.length);
  }
}

/** Seen from above, heading +x, in units of a sixth of its size. */
function drawLadybird(g: Graphics, bird: Ladybird, wings: number, legs: number, antenna: number, a: number): void {
  if (wings <= 0.3) {
    for (const side of [-1, 1]) {
      for (let k = 0; k < 3; k += 1) {
        const step = Math.sin(legs + k * 2.1 + (side > 0 ? Math.PI : 0)) * 0.8;
        const x = 1.6 - 1.6 * k;
        line(g, x, side * 2.2, x + step + 0.6, side * 4.4, 0.45, ink, a);
      }
    }
  }
  if (wings > 0) {
    for (const side of [-1, 1]) ellipse(g, -2.2, side * (2 + 3 * wings), 4.2, 1.6, side * (0.5 + 0.6 * wings), 0xe6e8f0, 0.55 * a);
  }
  const colour = coats[bird.coat]!;
  for (const side of [-1, 1]) {
    at(g, 0, 0, side * wings * 0.9);
    g.moveTo(3, 0)
      .arc(-0.3, 0, 3.4, 0, side * Math.PI, side < 0)
      .closePath();
    g.fill({ color: colour, alpha: a }).stroke({ color: ink, width: 0.35, alpha: a });
    spotPlaces.slice(0, bird.spots).forEach(([x, y], k) => {
      if ((k % 2 === 0 ? 1 : -1) !== side) return;
      g.circle(x * 3.4, side * y * 3.4, 0.65).fill({ color: ink, alpha: a });
    });
    g.restore();
  }
  g.ellipse(3.3, 0, 1.5, 1.9).fill({ color: ink, alpha: a });
  for (const side of [-1, 1]) {
    g.circle(3.9, side * 0.9, 0.35).fill({ color: 0xffffff, alpha: a });
    line(g, 4.4, side * 0.7, 5.9, side * (1.6 + 0.3 * antenna * side), 0.25, ink, a);
  }
}
