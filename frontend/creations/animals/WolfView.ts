import type { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { AnimalFrame } from './AnimalView';
import { legPair, type LegRow } from './legs';
import { approach, printsAlong } from './motion';
import { PackView, type MemberFrame } from './PackView';
import type { ScriptPlay } from './script';
import { at, ellipse, line, taper } from './shapes';
import { wolfLayout, type Member, type Pack } from './wolfLayout';

const coats = [
  { fur: 0x9a9fa6, saddle: 0x6b7077, belly: 0xdad8d2, leg: 0xb9bcc0, sock: 0x5a5e64 },
  { fur: 0xa8967c, saddle: 0x7d6c56, belly: 0xe2d8c6, leg: 0xc4b59c, sock: 0x625446 },
  { fur: 0xdcdcde, saddle: 0xaeb1b8, belly: 0xf6f6f6, leg: 0xe9e9ea, sock: 0x8a8d94 },
];
const legs: LegRow = {
  hipFront: 1.5,
  hipHind: -1.55,
  hipDrop: 0.85,
  upper: 1.15,
  lower: 1.2,
  widthFront: 0.36,
  widthHind: 0.4,
  lowerWidth: 0.8,
  paw: [0.3, 0.75, 0.5],
  foot: [0.8, 0.6],
  far: [0, Math.PI],
  near: [Math.PI, 0],
};
const tailWidths = [0.34, 0.5, 0.6, 0.62, 0.55, 0.4, 0.15];

export class WolfView extends PackView<Member, Pack> {
  protected readonly fadeMs = 600;

  constructor(stroke: Stroke) {
    super(stroke, wolfLayout);
  }

  protected trail(member: Member, index: number): number {
    return index * member.size * 9;
  }

  protected gaitUnit(): number {
    return 0.8;
  }

  protected lift({ play, state, member }: MemberFrame<Member>): number {
    return play.kind === 'lope' ? Math.abs(Math.sin(state.gait)) * member.size * 0.22 : 0;
  }

  protected drawGround(g: Graphics, frame: AnimalFrame): void {
    for (const p of printsAlong(this.stroke.points, frame.revealed, 22, 3.5)) {
      at(g, p.x, p.y, p.angle);
      g.ellipse(0, 0, 2.6, 2.1);
      for (const [x, y] of [
        [3.4, -2.2],
        [4.4, -0.7],
        [4.4, 0.7],
        [3.4, 2.2],
      ] as const)
        g.circle(x, y, 1);
      g.fill({ color: 0x8a7a66, alpha: 0.22 + 0.22 * this.moisture(p.px, p.py) });
      g.restore();
    }
  }

  protected drawMember(g: Graphics, { member, state, play, s, v, presence, frame }: MemberFrame<Member>): void {
    const { dt, t, reduced } = frame;
    const coat = coats[member.coat]!;
    const a = presence;
    state.sway = reduced ? 0 : approach(state.sway, Math.sin(1.3 * t + member.phase) * (play.kind === 'lope' ? 0.4 : 1), 3, dt);
    const mouthTarget = play.kind === 'howl' ? Math.min(1, 8 * play.u, 8 * (1 - play.u)) : 0;
    state.mouth = reduced ? mouthTarget : approach(state.mouth, mouthTarget, 6, dt);
    const headTarget = play.kind === 'sniff' ? 1 : play.kind === 'howl' ? -1 : 0;
    state.head = reduced ? headTarget : approach(state.head, headTarget, 5, dt);
    const cy = -3.05;
    const stride = clamp(v / 40) * 1.1;
    legPair(g, legs, cy, state.gait, stride, false, { upper: coat.saddle, lower: coat.sock, paw: coat.sock }, a);
    // The tail hangs back and down, swaying.
    const tail: number[] = [];
    for (let j = 0; j < 7; j += 1) {
      const k = j / 6;
      tail.push(-2.2 - 1.9 * k, cy - 0.3 + 1.6 * k * k + state.sway * 0.5 * k);
    }
    taper(g, tail, tailWidths, coat.fur, a);
    ellipse(g, tail[12]!, tail[13]!, 0.3, 0.2, 0, coat.sock, a);
    ellipse(g, 0, cy, 2.45, 1, 0, coat.fur, a);
    ellipse(g, -0.3, cy - 0.45, 1.8, 0.55, 0, coat.saddle, a);
    ellipse(g, 0.1, cy + 0.55, 1.7, 0.5, 0, coat.belly, a);
    ellipse(g, 1.75, cy + 0.1, 0.95, 0.9, 0, coat.belly, a);
    legPair(g, legs, cy, state.gait, stride, true, { upper: coat.leg, lower: coat.sock, paw: coat.sock }, a);
    drawWolfHead(g, coat, 2.6, cy - 1 + 1.4 * state.head, state.head, state.mouth, a);
    if (play.kind === 'howl' && !reduced) howlArcs(g, play, member.size * (0.6 + 0.4 * presence), presence);
  }
}

function drawWolfHead(g: Graphics, coat: (typeof coats)[number], x: number, y: number, head: number, mouth: number, a: number): void {
  line(g, 1.8, -3.3, (x + 1.8) / 2 + 0.3, (y - 3.3) / 2, 1.2, coat.fur, a);
  line(g, (x + 1.8) / 2 + 0.3, (y - 3.3) / 2, x, y, 1, coat.fur, a);
  at(g, x, y, 0.55 * head);
  g.poly([-0.5, -0.4, -0.25, -1.35, 0.15, -0.55]).fill({ color: coat.saddle, alpha: a });
  g.poly([-0.05, -0.5, 0.2, -1.3, 0.5, -0.45]).fill({ color: coat.fur, alpha: a });
  g.circle(0, 0, 0.72).fill({ color: coat.fur, alpha: a });
  g.poly([0.4, -0.35, 1.45, -0.05, 1.4, 0.2, 0.4, 0.3]).fill({ color: coat.fur, alpha: a });
  at(g, 0.4, 0.25, 0.45 * mouth);
  g.poly([0, -0.05, 0.95, 0.05, 0.9, 0.25, 0, 0.25]).fill({ color: coat.belly, alpha: a });
  g.restore();
  if (mouth > 0.05) g.poly([0.45, 0.2, 1.3, 0.15, 1.2, 0.2 + 0.4 * mouth]).fill({ color: 0x8a4a4a, alpha: a });
  g.circle(1.45, 0.02, 0.14).fill({ color: 0x2a2624, alpha: a });
  g.circle(0.3, -0.2, 0.13).fill({ color: 0xe0b04a, alpha: a });
  g.circle(0.33, -0.2, 0.06).fill({ color: 0x2b2420, alpha: a });
  g.restore();
}

/** Sound arcs from the mouth, each growing for 2.4 s, and a rising note. */
function howlArcs(g: Graphics, play: ScriptPlay, scale: number, presence: number): void {
  const mx = 3.7;
  const my = -6.7;
  for (let k = 0; k < 4; k += 1) {
    const age = play.seconds - 0.6 * k;
    if (age < 0 || age > 2.4) continue;
    const r = (6 + 20 * age) / scale;
    g.moveTo(mx + r * Math.cos(-0.95 - 0.5), my + r * Math.sin(-0.95 - 0.5));
    g.arc(mx, my, r, -0.95 - 0.5, -0.95 + 0.5);
    g.stroke({ color: 0xffffff, width: 1.4 / scale, alpha: (1 - age / 2.4) * 0.6 * presence });
  }
  const rise = (play.seconds % 1.8) / 1.8;
  g.circle(mx + 1, my - 3 - 6 * rise, 0.35).fill({ color: 0xffffff, alpha: 0.7 * (1 - rise) * presence });
}
