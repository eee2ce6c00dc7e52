import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { AnimalView, type AnimalFrame, type CreatureState } from './AnimalView';
import { drawTrail, ownClock } from './motion';
import { crawlSpeed, hideAt, snailLayout, type Snail } from './snailLayout';
import { placeBone } from './bones';
import { PolyMesh } from './PolyMesh';
import { spineOutlineRange } from './spine';
import { Sparks } from './Sparks';
import { sampleAt } from '../../model/pointAtDistance';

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

/** Corners of the foot's outline line: the profile closed back on its first point. */
const outlineCount = footProfile.length + 1;
/** Points of the fresh slime line behind a snail. */
const freshSteps = 12;
/** Eye stalks: their x past the head and their height, in units of the snail's size. */
const stalks = [
  [0.05, 1.2],
  [0.35, 1],
] as const;
/** Stalk and feeler bones' drawn length. */
const stalkLength = 1;

/** One snail's parts: the shell drawn once for its look, the foot a mesh that shrinks and ripples, stalks and feeler bones. */
interface SnailRig {
  readonly root: Container;
  readonly foot: PolyMesh;
  readonly outline: PolyMesh;
  readonly stalks: Graphics[];
  readonly eyes: Graphics[];
  readonly feeler: Graphics;
  readonly head: Container;
  readonly shell: Graphics;
  /** The foot's profile as it is now, and its outline closed on itself. */
  readonly profile: number[];
  readonly ring: number[];
  readonly edge: number[];
  /** The shell and turns it was drawn for. */
  look: string;
}

interface SnailState extends CreatureState {
  started: boolean;
  distance: number;
  direction: number;
  pause: number;
  ripple: number;
  readonly rig: SnailRig;
  /** The fresh slime behind it, a mesh laid along the stroke. */
  readonly fresh: PolyMesh;
}

/**
 * Snails crawl as parts drawn once: a frame moves the shell, writes the
 * foot's corners as it shrinks and ripples, lays the stalks as bones and the
 * fresh slime along the stroke, and places pooled twinkles.
 */
export class SnailView extends AnimalView<Snail[], SnailState> {
  /** The fresh slime behind each snail, under the snails. */
  private readonly fresh = new Container();
  private readonly twinkles = new Sparks();
  private readonly slime: number[] = new Array<number>((freshSteps + 1) * 2).fill(0);
  private readonly slimeEdge: number[] = [];

  constructor(stroke: Stroke) {
    super(stroke, snailLayout);
    this.container.addChild(this.fresh, this.twinkles.container);
  }

  protected makeState(shape: Graphics): SnailState {
    const root = new Container();
    const foot = PolyMesh.fans(footProfile.length);
    const outline = PolyMesh.strip(outlineCount).paint(footOutline);
    const stalkBones = stalks.map(() => new Graphics());
    const eyes = stalks.map(() => new Graphics().circle(0, 0, 0.16).fill(0x2b2826).circle(0.05, -0.05, 0.05).fill(0xffffff));
    const feeler = new Graphics();
    const head = new Container();
    head.addChild(...stalkBones, ...eyes, feeler);
    const shell = new Graphics();
    root.addChild(shape, foot, outline, head, shell);
    const fresh = PolyMesh.strip(freshSteps + 1).paint(0xffffff, 0.55);
    this.fresh.addChild(fresh);
    const rig: SnailRig = { root, foot, outline, stalks: stalkBones, eyes, feeler, head, shell, profile: [], ring: [], edge: [], look: '' };
    return { shape, started: false, distance: 0, direction: 1, pause: 0, ripple: 0, rig, fresh };
  }

  protected override shown(state: SnailState): Container {
    return state.rig.root;
  }

  protected drawGround(g: Graphics, frame: AnimalFrame): void {
    drawTrail(g, this.stroke.points, frame.revealed, 0xdbe9ef, 3.4, 0.5);
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const { dt, t, reduced } = frame;
    const L = strokeLength(this.stroke);
    this.twinkles.begin();
    for (let i = 0; i < this.layout.length; i += 1) {
      const snail = this.layout[i]!;
      const state = this.creature(i);
      const root = state.rig.root;
      const age = frame.elapsed - snail.bornAt;
      const presence = this.presence(age, 700);
      root.visible = presence > 0;
      state.fresh.visible = false;
      if (!root.visible) continue;
      if (!state.started || reduced) {
        state.started = true;
        state.distance = snail.start;
        state.direction = snail.direction;
        state.pause = 0;
      }
      const s = ownClock(age, reduced);
      const here = sampleAt(this.stroke, state.distance, this.here);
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
      const p = sampleAt(this.stroke, state.distance, this.here);
      if (presence > 0.5) this.freshSlime(state, t, reduced);
      const S = snail.size * (0.6 + 0.4 * presence);
      root.position.set(p.x, p.y - 1);
      root.scale.set(state.direction * S, S);
      root.rotation = clamp(Math.atan(Math.tan(p.angle)), -0.9, 0.9);
      root.alpha = presence;
      poseSnail(state.rig, snail, state.ripple, hide);
    }
    this.twinkles.end();
    this.hideFrom(this.layout.length);
    for (let i = this.layout.length; i < this.pool.length; i += 1) this.pool[i]!.fresh.visible = false;
  }

  /** The last 110 px behind the snail, freshly wet, with four twinkles. */
  private freshSlime(state: SnailState, t: number, reduced: boolean): void {
    const line = this.slime;
    for (let k = 0; k <= freshSteps; k += 1) {
      const p = sampleAt(this.stroke, state.distance - (state.direction * (110 * k)) / freshSteps, this.there);
      line[k * 2] = p.x;
      line[k * 2 + 1] = p.y;
    }
    state.fresh.visible = true;
    state.fresh.place(spineOutlineRange(line, 0, freshSteps, 0.9, 1, this.slimeEdge));
    if (reduced) return;
    for (let j = 0; j < 4; j += 1) {
      const p = sampleAt(this.stroke, state.distance - state.direction * (14 + 24 * j + 6 * Math.sin(1.5 * t + 2.1 * j)), this.there);
      this.twinkles.disc(p.x, p.y, 0.9, 0xffffff, clamp(0.5 + 0.4 * Math.sin(3.1 * t + 1.7 * j)));
    }
  }
}

/** Poses a snail's parts (units of its size, facing +x) for its ripple and how far it has hidden. */
function poseSnail(rig: SnailRig, snail: Snail, ripple: number, hide: number): void {
  const colours = shells[snail.shell]!;
  const look = `${snail.shell} ${snail.turns}`;
  if (rig.look !== look) {
    rig.look = look;
    dressSnail(rig, snail, colours);
  }
  const length = 1 - 0.78 * hide;
  const foot = rig.profile;
  const ring = rig.ring;
  for (let k = 0; k < footProfile.length; k += 1) {
    const [x, y] = footProfile[k]!;
    const top = y < 0 ? 0.06 * Math.sin(ripple + k * 1.3) : 0;
    foot[k * 2] = x * length;
    foot[k * 2 + 1] = y + top;
    ring[k * 2] = foot[k * 2]!;
    ring[k * 2 + 1] = foot[k * 2 + 1]!;
  }
  ring[footProfile.length * 2] = foot[0]!;
  ring[footProfile.length * 2 + 1] = foot[1]!;
  rig.foot.place(foot);
  rig.outline.place(spineOutlineRange(ring, 0, outlineCount - 1, 0.04, 1, rig.edge));
  const out = 1 - hide;
  rig.head.visible = out > 0.02;
  if (!rig.head.visible) return;
  const hx = 1.7 * length;
  for (let k = 0; k < stalks.length; k += 1) {
    const [dx, tall] = stalks[k]!;
    const ex = hx + dx + 0.25 * out;
    const ey = -0.55 - tall * out;
    placeBone(rig.stalks[k]!, stalkLength, hx + dx, -0.55, ex, ey);
    rig.eyes[k]!.position.set(ex, ey);
    rig.eyes[k]!.scale.set(out);
  }
  placeBone(rig.feeler, stalkLength, hx + 0.5, -0.3, hx + 0.5 + 0.5 * out, -0.2);
}

/** Draws the parts that keep their shape: the stalks, the feeler and the shell with its spiral. */
function dressSnail(rig: SnailRig, snail: Snail, colours: (typeof shells)[number]): void {
  rig.foot.paint(colours.foot);
  for (const g of rig.stalks) g.clear().moveTo(0, 0).lineTo(stalkLength, 0).stroke({ color: colours.foot, width: 0.12, cap: 'round', join: 'round' });
  rig.feeler.clear().moveTo(0, 0).lineTo(stalkLength, 0).stroke({ color: colours.foot, width: 0.08, cap: 'round', join: 'round' });
  const g = rig.shell.clear();
  const cx = -0.35;
  const cy = -1.45;
  const R = 1.35;
  g.circle(cx, cy, R).fill({ color: colours.shell });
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
  g.stroke({ color: colours.swirl, width: 0.14, cap: 'round' });
  g.arc(cx, cy, R * 0.82, -2.6, -1.5).stroke({ color: colours.shine, width: 0.16, cap: 'round' });
}
