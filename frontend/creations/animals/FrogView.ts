import { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { pointAtDistance } from '../../model/pointAtDistance';
import type { Stroke } from '../../model/Stroke';
import { smoothstep } from '../drawing/easing';
import { AnimalView, type AnimalFrame, type CreatureState } from './AnimalView';
import { frogLayout, landedFor, type FrogLayout, type Pad } from './frogLayout';
import { ownClock } from './motion';
import { scriptAt } from './script';
import { at, ellipse, line } from './shapes';

const coats = [
  { skin: 0x7bb25a, spot: 0x4f8a3e, belly: 0xf1ecc8, sac: 0xe9e39a },
  { skin: 0x5fc07a, spot: 0x3e9a5a, belly: 0xf0f0d4, sac: 0xe8eca8 },
  { skin: 0xb0b25a, spot: 0x7c7e3a, belly: 0xf3edc6, sac: 0xefe3a0 },
];
const petals = [0xf0a6c0, 0xfbe0ea, 0xf6e08a];

interface FrogState extends CreatureState {
  facing: number;
}

export class FrogView extends AnimalView<FrogLayout, FrogState> {
  /** Pads and their water rings bob every frame, below the frogs. */
  private readonly pads = new Graphics();

  constructor(stroke: Stroke) {
    super(stroke, frogLayout);
    this.container.addChild(this.pads);
  }

  protected makeState(shape: Graphics): FrogState {
    return { shape, facing: 1 };
  }

  protected drawGround(): void {}

  private padPoint(pad: Pad): { x: number; y: number } {
    return pointAtDistance(this.stroke, pad.at);
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const { t, reduced, elapsed } = frame;
    const { pads, frogs } = this.layout;
    const g = this.pads;
    g.clear();
    // Newer pads lie below the older ones.
    for (let i = pads.length - 1; i >= 0; i -= 1) {
      const pad = pads[i]!;
      const grown = reduced ? 1 : smoothstep((elapsed - pad.bornAt) / 700);
      if (grown <= 0 && !reduced) continue;
      if (elapsed < pad.bornAt) continue;
      const p = this.padPoint(pad);
      const m = this.moisture(p.x, p.y);
      const bob = reduced ? 0 : Math.sin(0.9 * t + pad.phase) * 0.6;
      const ring = 0.3 + 0.12 * (reduced ? 0 : Math.sin(1.2 * t + pad.phase));
      g.ellipse(p.x, p.y, pad.size * 1.35 * grown, pad.size * 1.35 * 0.42 * grown).stroke({ color: 0xffffff, width: 1, alpha: ring });
      g.ellipse(p.x, p.y, pad.size * 0.6 * grown, pad.size * 0.6 * 0.42 * grown).stroke({ color: 0xffffff, width: 0.8, alpha: ring });
      const radius = pad.size * grown * (1 + 0.25 * m);
      const py = p.y + bob;
      const outline: number[] = [p.x, py];
      for (let k = 0; k <= 24; k += 1) {
        const angle = pad.notch + 0.35 + (k / 24) * (2 * Math.PI - 0.7);
        outline.push(p.x + Math.cos(angle) * radius, py + Math.sin(angle) * radius * 0.42);
      }
      g.poly(outline).fill({ color: 0x6fae62 }).stroke({ color: 0x4f8c4a, width: 1 });
      for (let k = 0; k < 6; k += 1) {
        const angle = pad.notch + 0.7 + k * 0.98;
        g.moveTo(p.x, py).lineTo(p.x + Math.cos(angle) * radius * 0.85, py + Math.sin(angle) * radius * 0.85 * 0.42);
      }
      g.stroke({ color: 0x4f8c4a, width: 0.6, alpha: 0.6 });
      if (pad.bloom || m > 0.6) {
        const open = reduced ? 1 : smoothstep((elapsed - pad.bornAt - 500) / 900);
        if (open > 0) {
          for (let k = 0; k < 7; k += 1) {
            const angle = (k / 7) * 2 * Math.PI + pad.phase;
            ellipse(g, p.x + radius * 0.35 + Math.cos(angle) * 2.6 * open, p.y + bob - 2 + Math.sin(angle) * 1.3 * open, 2.2 * open, 1.1 * open, angle, petals[pad.hue]!, 1);
          }
          g.circle(p.x + radius * 0.35, p.y + bob - 2, 1.2 * open).fill({ color: 0xf6d860 });
        }
      }
    }
    frogs.forEach((frog, i) => {
      const state = this.creature(i);
      const f = state.shape;
      f.clear();
      const age = elapsed - frog.bornAt;
      const presence = this.presence(age, 600);
      f.visible = presence > 0;
      if (!f.visible) return;
      const s = ownClock(age, reduced);
      const play = scriptAt(frog, s, 0);
      const from = pads[Math.min(pads.length - 1, Math.max(0, play.from))]!;
      const to = pads[Math.min(pads.length - 1, Math.max(0, play.to))]!;
      const a = this.padPoint(from);
      const b = this.padPoint(to);
      const hopping = play.kind === 'hop';
      const k = hopping ? smoothstep(play.u) : 0;
      const x = a.x + (b.x - a.x) * k;
      const length = Math.hypot(b.x - a.x, b.y - a.y);
      const arc = hopping ? Math.sin(Math.PI * play.u) * (10 + 0.28 * length) : 0;
      const y = a.y + (b.y - a.y) * k - 3 - arc;
      if (hopping && Math.abs(b.x - a.x) > 1) state.facing = Math.sign(b.x - a.x);
      const landed = landedFor(frog, play);
      const squash = landed < 0.18 ? 1 - landed / 0.18 : 0;
      if (!reduced && landed < 1.4) {
        const e = landed / 1.4;
        const target = this.padPoint(pads[Math.min(pads.length - 1, Math.max(0, play.from))]!);
        g.ellipse(target.x, target.y, 6 + 22 * e, (6 + 22 * e) * 0.42).stroke({ color: 0xffffff, width: 1, alpha: (1 - e) * 0.8 });
        g.ellipse(target.x, target.y, 2.5 + 9 * e, (2.5 + 9 * e) * 0.42).stroke({ color: 0xffffff, width: 0.8, alpha: (1 - e) * 0.8 });
      }
      const m = this.moisture(b.x, b.y);
      const S = frog.size * (0.6 + 0.4 * presence) * (1 + 0.1 * m);
      f.position.set(x, y);
      f.scale.set((state.facing * S) / 6, S / 6);
      let sac = 0;
      if (play.kind === 'croak' && !reduced) {
        for (const start of [0.3, 0.9, 1.5]) sac = Math.max(sac, Math.sin(Math.PI * clamp((play.seconds - start) / 0.5)));
        sac *= 1 + 0.3 * m;
      }
      const catching = play.kind === 'catch';
      const tongue = catching && !reduced ? (play.u < 0.42 ? 0 : play.u < 0.5 ? (play.u - 0.42) / 0.08 : play.u < 0.6 ? 1 - (play.u - 0.5) / 0.1 : 0) : 0;
      const fly = catching && play.u < 0.6;
      const blink = !reduced && (s + frog.phase) % 3.7 < 0.14;
      drawFrog(
        f,
        coats[frog.coat]!,
        { airborne: hopping && play.u > 0.05 && play.u < 0.95, squash, sac, tongue, fly, blink, mouth: Math.max(tongue > 0 ? 1 : 0, sac * 0.3), t: reduced ? 0 : t },
        presence,
      );
    });
    this.hideFrom(frogs.length);
  }
}

interface FrogLooks {
  airborne: boolean;
  squash: number;
  sac: number;
  tongue: number;
  fly: boolean;
  blink: boolean;
  mouth: number;
  t: number;
}

/** A frog in side view facing +x, in units of a sixth of its size. */
function drawFrog(g: Graphics, coat: (typeof coats)[number], looks: FrogLooks, a: number): void {
  const sy = 1 - 0.25 * looks.squash;
  at(g, 0, 0, 0, 1 + 0.15 * looks.squash, sy);
  if (looks.airborne) line(g, -3, -3, -8, 0.5, 1.4, coat.skin, a);
  else {
    g.moveTo(-3.5, -2.5).lineTo(-1, -0.6).lineTo(-4.5, -0.3).stroke({ color: coat.skin, width: 1.5, alpha: a, cap: 'round', join: 'round' });
  }
  ellipse(g, -0.5, -3.6, 5, 3.2, -0.25, coat.skin, a);
  ellipse(g, 0.3, -2.4, 3.6, 1.6, -0.15, coat.belly, a);
  for (const [x, y] of [
    [-3, -4.6],
    [-1.2, -5.5],
    [0.6, -4.8],
    [-2, -3.4],
  ] as const)
    g.circle(x, y, 0.7).fill({ color: coat.spot, alpha: a });
  if (looks.sac > 0) g.circle(4, -2.6, 1.2 + 1.8 * looks.sac).fill({ color: coat.sac, alpha: a });
  line(g, 2.5, -2.4, 3.6, 0, 1, coat.skin, a);
  ellipse(g, 3.6, -5, 2.6, 2, 0.1, coat.skin, a);
  const mouthOpen = looks.mouth;
  g.moveTo(2.2, -4)
    .lineTo(6.1, -4.2 + mouthOpen * 0.2)
    .lineTo(2.6, -3.7 + mouthOpen)
    .stroke({ color: mouthOpen > 0.2 ? 0xc86a6a : coat.spot, width: 0.45, alpha: a, cap: 'round' });
  for (const dx of [2.2, 3.9]) {
    g.circle(dx, -6.8, 1.25).fill({ color: coat.skin, alpha: a });
    if (looks.blink) line(g, dx - 0.7, -6.9, dx + 0.7, -6.9, 0.35, 0x1f1c1a, a);
    else {
      g.circle(dx + 0.1, -6.9, 0.85).fill({ color: 0xf0c24a, alpha: a });
      g.circle(dx + 0.25, -6.9, 0.42).fill({ color: 0x1f1c1a, alpha: a });
    }
  }
  if (looks.tongue > 0) line(g, 5.8, -4, 5.8 + 7 * looks.tongue, -5.5 * looks.tongue - 4, 0.55, 0xe07a82, a);
  if (looks.fly) {
    const fx = 13 + Math.sin(looks.t * 7) * 0.8;
    const fy = -9.5 + Math.cos(looks.t * 9) * 0.6;
    ellipse(g, fx, fy - 0.6, 0.9, 0.5, -0.4, 0xdfe9f2, a * 0.8);
    g.circle(fx, fy, 0.6).fill({ color: 0x3a3532, alpha: a });
  }
  if (looks.sac > 0) g.circle(4.6, -2.6, 2.4 + 3 * looks.sac).stroke({ color: 0xffffff, width: 0.25, alpha: a * 0.6 * looks.sac });
  g.restore();
}
