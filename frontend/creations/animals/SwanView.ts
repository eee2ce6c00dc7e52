import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { AnimalFrame } from './AnimalView';
import { courseDistanceAt, coursePose, courseTimeAt, type CoursePose } from './course';
import { FlierView, type Flier } from './FlierView';
import { middleRevealed } from './groundMarks';
import { drawTrail, ownClock } from './motion';
import { swanLayout, type Swan, type SwanLayout } from './swanLayout';
import { UnitPicture } from './UnitPicture';

const looks = {
  adult: { body: 0xf8f4ec, lines: 0xd6cfc4 },
  cygnet: { body: 0xb9b4aa, lines: 0x9b968c },
};
const pose: CoursePose = { x: 0, y: 0, heading: 0, speed: 0 };

/** One swan's wake: rings drawn once for its size, then only placed and faded. */
interface Wake {
  readonly holder: Container;
  readonly rings: Graphics[];
  /** The swan size the rings were drawn for. */
  size: number;
}

export class SwanView extends FlierView<SwanLayout> {
  /** The wakes, between the pond and the swans. */
  private readonly wakes = new Container();
  private readonly wakeOf: Wake[] = [];
  /** Each swan's neck, held as one texture and turned as a whole. */
  private readonly necks = new Map<Flier, UnitPicture>();

  constructor(stroke: Stroke) {
    super(stroke, swanLayout);
    this.container.addChildAt(this.wakes, this.container.getChildIndex(this.creatures));
  }

  protected override drawGround(g: Graphics, frame: AnimalFrame): void {
    if (frame.revealed === 0) return;
    const points = this.stroke.points;
    const mid = middleRevealed(points, frame.revealed);
    drawTrail(g, points, frame.revealed, 0xa9d3e6, this.layout.pondWidth, 0.2 * (1 - 0.75 * this.moisture(mid.x, mid.y)));
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const { swans, course } = this.layout;
    const leader = swans[0]!;
    const { reduced } = frame;
    for (let i = 0; i < swans.length; i += 1) {
      const swan = swans[i]!;
      const f = this.flier(i, 1);
      const age = frame.elapsed - swan.bornAt;
      const presence = this.presence(age, 600);
      const wake = this.wake(i, swan);
      wake.holder.visible = false;
      if (!this.show(f, presence)) continue;
      const s = ownClock(age, reduced);
      const time = swan.cygnet ? courseTimeAt(course, leader.slot) + (reduced ? 0 : (frame.elapsed - leader.bornAt) / 1000) - swan.lag : courseTimeAt(course, swan.slot) + s;
      coursePose(course, courseDistanceAt(course, time), pose);
      const h = pose.heading;
      if (f.state.facing === undefined) f.state.facing = Math.cos(h) < 0 ? -1 : 1;
      if (Math.abs(Math.cos(h)) > 0.3) f.state.facing = Math.sign(Math.cos(h));
      const facing = f.state.facing;
      const S = swan.size * (0.6 + 0.4 * presence);
      const bob = reduced ? 0 : 0.6 * Math.sin(1.1 * s + swan.phase);
      f.root.position.set(pose.x, pose.y + bob);
      f.root.rotation = clamp(Math.atan2(Math.sin(h), facing * Math.cos(h)) * facing, -0.18, 0.18);
      f.root.scale.set(facing * S, S);
      const look = swan.cygnet ? 'cygnet' : 'adult';
      if (f.key !== look) this.necks.get(f)?.release(this.pictures);
      if (this.stale(f, look)) drawSwan(f, swan);
      const sway = reduced ? 0 : Math.sin(0.9 * swan.sway * s + swan.phase);
      const q = reduced ? 1 : (((s % swan.dipEvery) + swan.dipEvery) % swan.dipEvery) / swan.dipEvery;
      const dip = q < 0.16 ? Math.sin((Math.PI * q) / 0.16) : 0;
      const neck = this.neckOf(f);
      neck.node.rotation = 0.1 * sway + 1.15 * dip;
      neck.node.skew.x = -0.08 * sway;
      if (!neck.hold(this.pictures, S, true)) this.stirring();
      if (reduced) continue;
      wake.holder.visible = true;
      const grown = S / swan.size;
      for (let k = 1; k <= wake.rings.length; k += 1) {
        coursePose(course, courseDistanceAt(course, time - 0.55 * k), pose);
        const ring = wake.rings[k - 1]!;
        ring.position.set(pose.x, pose.y + 0.25 * S);
        ring.scale.set(grown);
        ring.alpha = presence;
      }
    }
    this.hideFrom(swans.length);
    for (let i = swans.length; i < this.wakeOf.length; i += 1) this.wakeOf[i]!.holder.visible = false;
  }

  /** The swan's neck in its holder, which takes the neck's place so that it turns round the neck's base. */
  private neckOf(f: Flier): UnitPicture {
    let neck = this.necks.get(f);
    if (!neck) {
      const drawn = f.parts[0]!;
      const index = f.root.getChildIndex(drawn);
      neck = new UnitPicture(drawn);
      f.root.addChildAt(neck.node, index);
      neck.node.position.copyFrom(drawn.position);
      drawn.position.set(0, 0);
      this.necks.set(f, neck);
    }
    return neck;
  }

  /** Swan i's wake rings, drawn at its full size: 9 behind an adult, 5 behind a cygnet. */
  private wake(i: number, swan: Swan): Wake {
    while (this.wakeOf.length <= i) {
      const holder = new Container();
      this.wakes.addChild(holder);
      this.wakeOf.push({ holder, rings: [], size: Number.NaN });
    }
    const wake = this.wakeOf[i]!;
    const count = swan.cygnet ? 5 : 9;
    if (wake.size === swan.size && wake.rings.length === count) return wake;
    wake.size = swan.size;
    for (const ring of wake.rings.splice(0)) ring.destroy();
    for (let k = 1; k <= count; k += 1) {
      const S = swan.size;
      const ring = new Graphics().ellipse(0, 0, S * (0.5 + 0.09 * k), S * (0.16 + 0.03 * k)).stroke({ color: 0xffffff, width: 1, alpha: (1 - k / 10) * 0.6 });
      wake.holder.addChild(ring);
      wake.rings.push(ring);
    }
    return wake;
  }
}

/** A swan facing +x in units of its size, the waterline at y = 0; the neck is its own part, turned at its base. */
function drawSwan(f: Flier, swan: Swan): void {
  const colours = swan.cygnet ? looks.cygnet : looks.adult;
  const g = f.body;
  g.ellipse(0, 0.15, 1.5, 0.28).fill({ color: 0xa9d3e6, alpha: 0.7 });
  g.moveTo(-1.4, -0.2).quadraticCurveTo(-1.6, -0.9, -1.05, -0.75).quadraticCurveTo(-0.2, -1.1, 0.75, -0.5).quadraticCurveTo(1.1, -0.1, 0.6, 0.05).lineTo(-1.2, 0.05).closePath();
  g.fill({ color: colours.body }).stroke({ color: 0xaaa49a, width: 0.06 });
  // The raised wing and its feather lines.
  g.moveTo(-1.25, -0.55).quadraticCurveTo(-0.6, -1.35, 0.45, -0.65).quadraticCurveTo(-0.2, -0.3, -1.25, -0.55).closePath();
  g.fill({ color: colours.body }).stroke({ color: 0xaaa49a, width: 0.05 });
  for (const k of [0, 1, 2])
    g.moveTo(-1 + 0.35 * k, -0.6 - 0.08 * k)
      .quadraticCurveTo(-0.5 + 0.3 * k, -0.85, -0.05 + 0.2 * k, -0.62)
      .stroke({ color: colours.lines, width: 0.05 });
  const neck = f.parts[0]!;
  // Placed on the first drawing; its holder then keeps the place.
  if (neck.parent === f.root) neck.position.set(0.6, -0.45);
  // An S-neck of eight segments from the breast to the head.
  const xs = [0, 0.12, 0.2, 0.18, 0.08, 0.02, 0.06, 0.18];
  const ys = [0, -0.22, -0.45, -0.7, -0.95, -1.2, -1.42, -1.6];
  for (let k = 0; k + 1 < xs.length; k += 1)
    neck
      .moveTo(xs[k]!, ys[k]!)
      .lineTo(xs[k + 1]!, ys[k + 1]!)
      .stroke({ color: colours.body, width: 0.3 - 0.015 * k, cap: 'round' });
  neck.ellipse(0.3, -1.62, 0.24, 0.16).fill({ color: colours.body });
  neck.poly([0.46, -1.7, 0.82, -1.58, 0.46, -1.52]).fill({ color: swan.cygnet ? 0x6f6a62 : 0xe98a4c });
  neck.circle(0.33, -1.66, 0.045).fill({ color: 0x3d3a37 });
}
