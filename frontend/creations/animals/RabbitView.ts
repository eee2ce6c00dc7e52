import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { smoothstep } from '../drawing/easing';
import { AnimalView, type AnimalFrame, type CreatureState } from './AnimalView';
import { ownClock, placeWalker, printsAlong, approach } from './motion';
import { hopAt, rabbitEase, rabbitLayout, type Rabbit } from './rabbitLayout';
import { scriptAt } from './script';
import { at, ellipse, line } from './shapes';

const coats = [
  { fur: 0xb8956a, dark: 0x93714b, belly: 0xf1e4cc },
  { fur: 0xa9a7a0, dark: 0x85837c, belly: 0xece9e2 },
  { fur: 0xd9bd94, dark: 0xb69a70, belly: 0xf7ecd8 },
];

interface RabbitState extends CreatureState {
  up: number;
  twitch: number;
  earSway: number;
}

export class RabbitView extends AnimalView<Rabbit[], RabbitState> {
  constructor(stroke: Stroke) {
    super(stroke, rabbitLayout);
  }

  protected makeState(shape: Graphics): RabbitState {
    return { shape, up: 0, twitch: 0, earSway: 0 };
  }

  protected drawGround(g: Graphics, frame: AnimalFrame): void {
    for (const p of printsAlong(this.stroke.points, frame.revealed, 30, 0)) {
      at(g, p.x, p.y, p.angle);
      g.ellipse(0, -2, 2.4, 1.2).ellipse(0, 2, 2.4, 1.2).ellipse(8, 0, 1.6, 0.9).ellipse(12, 0, 1.6, 0.9);
      g.fill({ color: 0x8a7a66, alpha: 0.2 + 0.2 * this.moisture(p.px, p.py) });
      g.restore();
    }
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const { dt, t, reduced } = frame;
    this.layout.forEach((rabbit, i) => {
      const state = this.creature(i);
      const g = state.shape;
      g.clear();
      const age = frame.elapsed - rabbit.bornAt;
      const presence = this.presence(age, 600);
      g.visible = presence > 0;
      if (!g.visible) return;
      const s = ownClock(age, reduced);
      const play = scriptAt(rabbit, s, 0, rabbitEase);
      let height = 0;
      let squash = 0;
      if (play.kind === 'hop') {
        const hop = hopAt(play.step, play.seconds);
        height = Math.sin(Math.PI * hop.air) * (6 + 0.35 * (play.step.length ?? 0)) * (rabbit.size / 8);
        if (hop.air >= 1) squash = smoothstep(1 - hop.landing);
      }
      const sitting = play.kind === 'sit' || play.kind === 'wash';
      state.up = reduced || sitting ? (reduced ? 1 : approach(state.up, 1, 6, dt)) : approach(state.up, 0, 6, dt);
      state.twitch += dt * (sitting ? 3.3 : 1);
      state.earSway = reduced ? 0 : approach(state.earSway, Math.sin(1.7 * t + rabbit.phase), 5, dt);
      const paw = play.kind === 'wash' && !reduced ? 0.6 + 0.4 * Math.sin(9 * s) : 0;
      placeWalker(g, this.stroke, play.d, play.facing, rabbit.size * (0.6 + 0.4 * presence), height, 0.4, 0.3);
      drawRabbit(g, coats[rabbit.coat]!, state, squash, paw, reduced ? 0 : Math.sin(state.twitch * 6), presence);
    });
    this.hideFrom(this.layout.length);
  }
}

function drawRabbit(g: Graphics, coat: (typeof coats)[number], state: RabbitState, squash: number, paw: number, nose: number, a: number): void {
  const up = state.up;
  const sq = 1 - 0.18 * squash;
  ellipse(g, -0.7, -0.55 * sq, 0.85, 0.55 * sq, 0, coat.dark, a);
  g.circle(-1.55, -1 - 0.3 * up, 0.42).fill({ color: 0xfbf6ee, alpha: a });
  ellipse(g, -0.3, -1.1 * sq - 0.35 * up, 1.35 - 0.3 * up, (0.85 + 0.2 * up) * sq, -0.45 * up, coat.fur, a);
  ellipse(g, 0.1, -0.8 * sq - 0.2 * up, 0.8, 0.45, -0.4 * up, coat.belly, a);
  ellipse(g, -0.75, -0.7 * sq, 0.7, 0.6 * sq, 0, coat.fur, a);
  const shoulderX = 0.8 - 0.2 * up;
  const shoulderY = -1.1 - 0.5 * up;
  line(g, shoulderX, shoulderY, shoulderX + 0.25 + 0.2 * paw, -0.1 - 1.2 * paw, 0.28, coat.fur, a);
  ellipse(g, shoulderX + 0.3 + 0.2 * paw, -0.1 - 1.2 * paw, 0.22, 0.14, 0, coat.belly, a);
  const hx = 1.1 - 0.1 * up;
  const hy = -1.9 * sq - 0.9 * up;
  for (const [ox, colour, k] of [
    [-0.2, coat.dark, 0.8],
    [0.1, coat.fur, 1],
  ] as const) {
    at(g, hx + ox, hy - 0.3, -0.35 + 0.08 * state.earSway * k);
    g.ellipse(0, -0.95, 0.22, 0.95).fill({ color: colour, alpha: a });
    if (k === 1) g.ellipse(0, -0.95, 0.1, 0.7).fill({ color: 0xeab9b0, alpha: a });
    g.restore();
  }
  ellipse(g, hx, hy, 0.62, 0.52, 0, coat.fur, a);
  ellipse(g, hx + 0.45, hy + 0.18, 0.3, 0.24, 0, coat.belly, a);
  g.circle(hx + 0.7, hy + 0.08 + 0.02 * nose, 0.09).fill({ color: 0xd98a8a, alpha: a });
  g.circle(hx + 0.15, hy - 0.1, 0.12).fill({ color: 0x2b2420, alpha: a });
  g.circle(hx + 0.19, hy - 0.14, 0.04).fill({ color: 0xffffff, alpha: a });
  line(g, hx + 0.6, hy + 0.22, hx + 1.2, hy + 0.12, 0.03, 0xffffff, a);
  line(g, hx + 0.6, hy + 0.26, hx + 1.15, hy + 0.38, 0.03, 0xffffff, a);
}
