import type { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { pointAtDistance } from '../../model/pointAtDistance';
import type { Stroke } from '../../model/Stroke';
import { smoothstep } from '../contract/easing';
import type { AnimalFrame } from './AnimalView';
import { approach, drawTrail, footTarget, printsAlong } from './motion';
import { PackView, type MemberFrame } from './PackView';
import { at, ellipse, line } from './shapes';
import { turtleLayout } from './turtleLayout';
import type { Member, Pack } from './wolfLayout';

const coats = [
  { shell: 0x88985a, rim: 0x5f6e3c, scute: 0xa9b878, skin: 0xa4b074, belly: 0xefe3bf },
  { shell: 0x9a8a5c, rim: 0x6f5f3a, scute: 0xbbab7c, skin: 0xb6b27c, belly: 0xf0e6c4 },
];
/** Above this wetness a turtle swims. */
export const swimWetness = 0.35;

export class TurtleView extends PackView<Member, Pack> {
  protected readonly fadeMs = 600;
  protected override readonly speedWindow = 0.1;
  private swim: number[] = [];

  constructor(stroke: Stroke) {
    super(stroke, turtleLayout);
  }

  protected trail(_member: Member, index: number): number {
    return index * 22;
  }

  protected gaitUnit(): number {
    return 0.35;
  }

  protected lift(): number {
    return 0;
  }

  protected drawGround(g: Graphics, frame: AnimalFrame): void {
    drawTrail(g, this.stroke.points, frame.revealed, 0x8a7a66, 1.6, 0.18);
    for (const p of printsAlong(this.stroke.points, frame.revealed, 12, 0)) {
      for (const side of [1, -1]) {
        const x = p.x - Math.sin(p.angle) * 4 * side;
        const y = p.y + Math.cos(p.angle) * 4 * side;
        ellipse(g, x, y, 1.8, 0.9, p.angle, 0x8a7a66, 0.22);
      }
    }
  }

  protected drawMember(g: Graphics, { member, index, state, play, s, v, presence, frame }: MemberFrame<Member>): void {
    const { dt, reduced } = frame;
    const coat = coats[member.coat]!;
    const a = presence;
    const here = pointAtDistance(this.stroke, Math.max(0, play.d + state.shift));
    const wet = this.moisture(here.x, here.y);
    const swimTarget = wet > swimWetness ? 1 : 0;
    const swim = reduced ? swimTarget : approach(this.swim[index] ?? 0, swimTarget, 2, dt);
    this.swim[index] = swim;
    const headTarget = play.kind === 'rest' ? 0 : play.kind === 'peek' ? 1 : 0.85;
    state.head = reduced ? headTarget : approach(state.head, headTarget, 3, dt);
    if (swim > 0.3 && !reduced) state.gait += 1.5 * dt;
    const stride = clamp(v / 10) * (1 - 0.5 * swim);
    const head = smoothstep(state.head);
    const blink = !reduced && (s + member.phase) % 5 < 0.18;
    const breath = reduced ? 0 : Math.sin(1.4 * s + member.phase);
    const paddle = swim > 0.3;
    const legAt = (hx: number, offset: number, alpha: number) => {
      const [fx, fy] = footTarget(hx, state.gait + offset, paddle ? 0.8 : stride, 0.5, 0.3);
      line(g, hx, -0.6, fx + (paddle ? 0.3 * Math.sign(hx) : 0), paddle ? -0.55 + 0.2 * Math.sin(state.gait + offset) : fy, paddle ? 0.45 : 0.5, coat.skin, alpha);
      g.circle(fx, paddle ? -0.55 : fy, 0.22).fill({ color: coat.rim, alpha });
    };
    legAt(1.1, Math.PI, a * 0.75);
    legAt(-1.1, 0, a * 0.75);
    line(g, -1.9, -0.6, -2.5, -0.4, 0.3, coat.skin, a);
    const hx = 1.7 + 1 * head;
    const hy = -0.8 - 0.25 * head;
    line(g, 1.4, -0.65, hx, hy, 0.55, coat.skin, a);
    ellipse(g, hx + 0.2, hy, 0.5, 0.38, 0, coat.skin, a);
    if (blink) line(g, hx + 0.2, hy - 0.1, hx + 0.45, hy - 0.1, 0.06, 0x2b2420, a);
    else g.circle(hx + 0.32, hy - 0.1, 0.1).fill({ color: 0x2b2420, alpha: a });
    ellipse(g, 0, -0.5, 2.1, 0.35, 0, coat.belly, a);
    // The domed shell: a half ellipse with a rim and six scutes.
    const dome = 1.75 * (1 + 0.02 * breath);
    at(g, 0, -0.5, 0, 1, dome / 2.2);
    g.moveTo(-2.2, 0)
      .arc(0, 0, 2.2, Math.PI, 2 * Math.PI)
      .closePath()
      .fill({ color: coat.shell, alpha: a });
    g.arc(0, 0, 2.2, Math.PI, 2 * Math.PI).stroke({ color: coat.rim, width: 0.2, alpha: a });
    for (const [x, y] of [
      [-1.2, -0.55],
      [0, -0.55],
      [1.2, -0.55],
      [-0.6, -1.45],
      [0.6, -1.45],
      [0, -2],
    ] as const) {
      const r = 0.42;
      const hex: number[] = [];
      for (let k = 0; k < 6; k += 1) hex.push(x + r * Math.cos((k * Math.PI) / 3), y + r * Math.sin((k * Math.PI) / 3));
      g.poly(hex).fill({ color: coat.scute, alpha: a }).stroke({ color: coat.rim, width: 0.08, alpha: a });
    }
    g.restore();
    g.moveTo(-2.25, -0.5).lineTo(2.25, -0.5).stroke({ color: coat.rim, width: 0.22, alpha: a, cap: 'round' });
    legAt(0.9, 0, a);
    legAt(-0.9, Math.PI, a);
    if (swim > 0.05) {
      line(g, -2.6, -0.9, 2.6, -0.9, 0.12, 0xffffff, a * 0.6 * swim);
      if (!reduced) {
        for (let k = 0; k < 2; k += 1) {
          const e = (((s / 1.25 + k / 2) % 1) + 1) % 1;
          g.ellipse(0, -0.4, 2.4 + 3 * e, 0.6 + 0.8 * e).stroke({ color: 0xffffff, width: 0.1, alpha: (1 - e) * 0.5 * swim * a });
        }
      }
    }
  }
}
