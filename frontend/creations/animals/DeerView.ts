import type { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { AnimalFrame } from './AnimalView';
import { deerLayout, type Deer } from './deerLayout';
import { legPair, tuckTowards, type LegRow } from './legs';
import { approach, printsAlong } from './motion';
import { PackView, type MemberFrame } from './PackView';
import type { ScriptPlay } from './script';
import { at, ellipse, line } from './shapes';
import type { Pack } from './wolfLayout';

const coats = [
  { fur: 0xbb8c5c, belly: 0xefe2c8, leg: 0x7e5f42, dark: 0x9c7348, rump: 0xfaf3e6 },
  { fur: 0xa8987e, belly: 0xece6d6, leg: 0x6e6252, dark: 0x8d7f66, rump: 0xfaf6ee },
];
const hoof = 0x4a3a30;
const antler = 0xd9c9a4;
const legs: LegRow = {
  hipFront: 1.35,
  hipHind: -1.45,
  hipDrop: 0.55,
  upper: 1.4,
  lower: 1.5,
  widthFront: 0.3,
  widthHind: 0.34,
  lowerWidth: 0.65,
  paw: [0.25, 0.55, 0.4],
  foot: [0.6, 0.45],
  far: [Math.PI, 1.5 * Math.PI],
  near: [0, 0.5 * Math.PI],
};
const spots = [
  [-0.9, -0.35],
  [-0.4, -0.5],
  [0.1, -0.4],
  [0.6, -0.5],
  [-0.6, -0.05],
  [0.35, -0.1],
] as const;

export class DeerView extends PackView<Deer, Pack<Deer>> {
  protected readonly fadeMs = 600;

  constructor(stroke: Stroke) {
    super(stroke, deerLayout);
  }

  protected trail(member: Deer, index: number): number {
    return index * member.size * 7.5;
  }

  protected gaitUnit(play: ScriptPlay): number {
    return play.kind === 'bound' ? 1.5 : 0.6;
  }

  protected lift({ play, state, member }: MemberFrame<Deer>): number {
    return play.kind === 'bound' ? Math.abs(Math.sin(state.gait / 2)) * member.size * 1.6 : 0;
  }

  protected drawGround(g: Graphics, frame: AnimalFrame): void {
    for (const p of printsAlong(this.stroke.points, frame.revealed, 19, 3.5)) {
      const alpha = 0.22 + 0.25 * this.moisture(p.px, p.py);
      at(g, p.x, p.y, p.angle);
      g.ellipse(0.6, -0.8, 1.6, 0.7).ellipse(0.6, 0.8, 1.6, 0.7).fill({ color: 0x8a7a66, alpha });
      g.restore();
    }
  }

  protected poseMember(m: MemberFrame<Deer>): void {
    m.state.shape.clear();
    this.drawMember(m.state.shape, m);
  }

  private drawMember(g: Graphics, { member, state, play, s, v, presence, frame }: MemberFrame<Deer>): void {
    const { dt, reduced } = frame;
    const coat = coats[member.coat]!;
    const a = presence;
    const bound = play.kind === 'bound' ? 1 : 0;
    const lookUp = play.kind === 'graze' && Math.sin(0.8 * s + 4 * member.phase) > 0.8;
    const headTarget = play.kind === 'alert' || lookUp ? -1 : play.kind === 'graze' ? 1 : 0;
    state.head = reduced ? headTarget : approach(state.head, headTarget, 4, dt);
    const flagTarget = play.kind === 'alert' || bound ? 1 : 0;
    state.flag = reduced ? flagTarget : approach(state.flag, flagTarget, 6, dt);
    const ears = play.kind === 'alert' ? 1 : reduced ? 0 : Math.max(0, Math.sin(3 * s + member.phase)) * 0.4;
    const cy = -3.35;
    const stride = clamp(v / 22) * (bound ? 1.4 : 1);
    const tuck = (front: boolean, hx: number, foot: [number, number]) => tuckTowards(foot, hx + (front ? 0.9 : -0.9), front ? -1 : -0.7, bound);
    legPair(g, legs, cy, state.gait, stride, false, { upper: coat.dark, lower: coat.leg, paw: hoof }, a, tuck, bound === 1);
    const flag = state.flag;
    ellipse(g, -2, cy - 0.5 - 0.3 * flag, 0.28, 0.5, -0.4 - 0.6 * flag, flag > 0.3 ? coat.rump : coat.fur, a);
    ellipse(g, 0, cy, 2.05, 0.82, 0, coat.fur, a);
    ellipse(g, 0.1, cy + 0.45, 1.5, 0.35, 0, coat.belly, a);
    ellipse(g, -1.65, cy - 0.1, 0.5, 0.6, 0, coat.rump, a * (0.4 + 0.6 * flag));
    if (member.role === 'fawn') for (const [x, y] of spots) g.circle(x, cy + y, 0.13).fill({ color: 0xfaf0dc, alpha: a });
    legPair(g, legs, cy, state.gait, stride, true, { upper: coat.fur, lower: coat.leg, paw: hoof }, a, tuck, bound === 1);
    const head = state.head;
    const hx = 2.4 + 0.5 * Math.max(0, head);
    const hy = cy - 1.9 + 3.6 * Math.max(0, head) - 0.5 * Math.max(0, -head);
    line(g, 1.6, cy - 0.2, hx, hy, 0.7, coat.fur, a);
    at(g, hx, hy, 0.6 * head);
    g.poly([-0.2, -0.3, -0.75, -0.85 - 0.25 * ears, -0.05, -0.55]).fill({ color: coat.dark, alpha: a });
    ellipse(g, 0.2, 0, 0.5, 0.4, 0.2, coat.fur, a);
    ellipse(g, 0.75, 0.2, 0.4, 0.22, 0.3, coat.fur, a);
    g.circle(1.1, 0.28, 0.09).fill({ color: 0x2b2420, alpha: a });
    g.circle(0.3, -0.1, 0.09).fill({ color: 0x2b2420, alpha: a });
    if (member.role === 'stag') {
      g.moveTo(0, -0.35).quadraticCurveTo(-0.6, -1.6, 0.3, -2.3);
      for (const k of [0.3, 0.6, 0.85]) {
        const x = -0.3 + 0.4 * k;
        const y = -0.35 - 1.9 * k;
        g.moveTo(x, y).lineTo(x + 0.45, y - 0.35);
      }
      g.stroke({ color: antler, width: 0.16, alpha: a, cap: 'round' });
    }
    g.restore();
  }
}
