import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { AnimalView, type AnimalFrame, type CreatureState } from './AnimalView';
import { curlOf, hedgehogLayout, type Hedgehog } from './hedgehogLayout';
import { approach, footTarget, ownClock, placeWalker, printsAlong } from './motion';
import { groundSpeed, scriptAt } from './script';
import { at, ellipse, line } from './shapes';

const coats = [
  { spine: 0x7a5f45, tip: 0xdcc9a4, face: 0xcaa27a, belly: 0xe9dcc2 },
  { spine: 0x6f6a5e, tip: 0xd2cdbe, face: 0xbfae94, belly: 0xe6e0d2 },
  { spine: 0x9a7e5e, tip: 0xeadcc0, face: 0xd8b992, belly: 0xf0e6d0 },
];
const spineCount = 46;

interface HedgehogState extends CreatureState {
  gait: number;
  curl: number;
  spin: number;
}

export class HedgehogView extends AnimalView<Hedgehog[], HedgehogState> {
  constructor(stroke: Stroke) {
    super(stroke, hedgehogLayout);
  }

  protected makeState(shape: Graphics): HedgehogState {
    return { shape, gait: 0, curl: 0, spin: 0 };
  }

  protected drawGround(g: Graphics, frame: AnimalFrame): void {
    for (const p of printsAlong(this.stroke.points, frame.revealed, 9, 2.2)) {
      g.circle(p.x, p.y, 1.1).fill({ color: 0x8a7a66, alpha: 0.22 + 0.22 * this.moisture(p.px, p.py) });
    }
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const { dt, reduced } = frame;
    this.layout.forEach((hog, i) => {
      const state = this.creature(i);
      const g = state.shape;
      g.clear();
      const age = frame.elapsed - hog.bornAt;
      const presence = this.presence(age, 600);
      g.visible = presence > 0;
      if (!g.visible) return;
      const s = ownClock(age, reduced);
      const play = scriptAt(hog, s, 0);
      const v = groundSpeed(this.stroke, (time) => scriptAt(hog, time, 0).d, s, reduced);
      state.gait += (dt * v) / (hog.size * 0.3 * 0.7);
      const curl = curlOf(play);
      state.curl = reduced ? curl : approach(state.curl, curl, 12, dt);
      if (play.kind === 'roll') state.spin = (Math.abs(play.d - play.from) * play.facing) / (hog.size * 1.45);
      else if (play.kind !== 'uncurl') state.spin = 0;
      const nose = play.kind === 'snuffle' ? 1 : play.kind === 'sniff' ? 0.35 + 0.3 * Math.sin(3 * s + hog.phase) : 0.2;
      const bob = play.kind === 'snuffle' ? Math.abs(Math.sin(1.6 * state.gait)) * hog.size * 0.08 : 0;
      const blink = !reduced && (s + hog.phase) % 4.4 < 0.15;
      placeWalker(g, this.stroke, play.d, play.facing, hog.size * (0.6 + 0.4 * presence), bob);
      drawHedgehog(g, coats[hog.coat]!, state, reduced ? 0 : nose, Math.min(1, v / 20), blink, presence);
    });
    this.hideFrom(this.layout.length);
  }
}

function drawHedgehog(g: Graphics, coat: (typeof coats)[number], state: HedgehogState, nose: number, stride: number, blink: boolean, a: number): void {
  const curl = state.curl;
  const open = 1 - curl;
  const cy = -1.05 - 0.15 * curl;
  if (open > 0.02) {
    for (const [hx, offset] of [
      [0.8, 0],
      [-0.8, Math.PI],
      [0.6, Math.PI],
      [-0.6, 0],
    ] as const) {
      const [fx, fy] = footTarget(hx, state.gait + offset, stride, 0.3, 0.2);
      line(g, hx, cy + 0.5, fx, fy, 0.22, coat.face, a * open);
    }
    ellipse(g, 0.1, cy + 0.35, 1.3, 0.45, 0, coat.belly, a * open);
  }
  at(g, 0, cy, state.spin);
  // Spines over the back, spreading round the whole ball as it curls.
  const spread = Math.PI * (0.55 + 0.45 * curl);
  for (let k = 0; k < spineCount; k += 1) {
    const angle = -Math.PI / 2 + ((k / (spineCount - 1)) * 2 - 1) * spread + 0.05 * Math.sin(k * 7.1);
    const r0 = 0.75 + 0.1 * curl;
    const r1 = 1.35 + 0.1 * Math.sin(k * 3.3);
    const x0 = Math.cos(angle) * r0 * (1.2 - 0.2 * curl);
    const y0 = Math.sin(angle) * r0;
    const xm = Math.cos(angle) * r1 * 0.8 * (1.25 - 0.25 * curl);
    const ym = Math.sin(angle) * r1 * 0.8;
    const x1 = Math.cos(angle) * r1 * (1.25 - 0.25 * curl);
    const y1 = Math.sin(angle) * r1;
    line(g, x0, y0, xm, ym, 0.16, coat.spine, a);
    line(g, xm, ym, x1, y1, 0.1, coat.tip, a);
  }
  ellipse(g, 0, 0, 1.3 - 0.25 * curl, 0.95, 0, coat.spine, a);
  g.restore();
  if (open > 0.02) {
    const o = a * open;
    g.poly([0.75, cy - 0.45, 1.75 + 0.08 * nose, cy + 0.1, 0.85, cy + 0.45]).fill({ color: coat.face, alpha: o });
    g.circle(1.78 + 0.08 * nose, cy + 0.08, 0.14).fill({ color: 0x2a2624, alpha: o });
    if (blink) line(g, 1.02, cy - 0.08, 1.2, cy - 0.08, 0.05, 0x2b2420, o);
    else g.circle(1.12, cy - 0.08, 0.1).fill({ color: 0x2b2420, alpha: o });
    g.circle(0.82, cy - 0.38, 0.14).fill({ color: coat.face, alpha: o });
  }
}
