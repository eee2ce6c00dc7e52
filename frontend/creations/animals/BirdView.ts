import { Container, Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { smoothstep } from '../drawing/easing';
import type { AnimalFrame } from './AnimalView';
import { birdLayout, takeOffAt, type BirdLayout } from './birdLayout';
import { courseDistanceAt, coursePose, type CoursePose } from './course';
import { placeBone } from './bones';
import { FlierView, type Flier } from './FlierView';
import { dotsAlong } from './groundMarks';
import { sampleAt } from '../../model/pointAtDistance';

const coats = [
  { body: 0x6f93b8, belly: 0xe8eef2, wing: 0x58789c, beak: 0xe8a94f },
  { body: 0xc9774c, belly: 0xf3d9b5, wing: 0x9a5a3a, beak: 0xe0b445 },
  { body: 0x8f8cb8, belly: 0xeee8f3, wing: 0x706d9c, beak: 0xe9b45a },
  { body: 0xe2b64d, belly: 0xfaf0c8, wing: 0x6b5d4a, beak: 0xd9894a },
];
type Coat = (typeof coats)[number];
const pose: CoursePose = { x: 0, y: 0, heading: 0, speed: 0 };

/** The turn from angle a to angle b the shortest way, at fraction k. */
function turnTowards(a: number, b: number, k: number): number {
  const d = Math.atan2(Math.sin(b - a), Math.cos(b - a));
  return a + d * k;
}

/** Segments in a flying bird's streak. */
const streakSegments = 6;

/** A bird's streak and reflection ripple: drawn once for its drawn scale, then only placed and faded. */
interface BirdMarks {
  readonly streak: Container;
  readonly segments: Graphics[];
  readonly ripple: Graphics;
  /** The drawn scale the shapes were made for. */
  scale: number;
}

export class BirdView extends FlierView<BirdLayout> {
  /** Reflection ripples, under the birds. */
  private readonly ripples = new Container();
  /** Streaks, over the birds. */
  private readonly streaks = new Container();
  private readonly marks: BirdMarks[] = [];

  constructor(stroke: Stroke) {
    super(stroke, birdLayout);
    this.container.addChildAt(this.ripples, this.container.getChildIndex(this.creatures));
    this.container.addChildAt(this.streaks, this.container.getChildIndex(this.creatures) + 1);
  }

  protected override drawGround(g: Graphics, frame: AnimalFrame): void {
    dotsAlong(g, this.stroke.points, frame.revealed, 14, 1.1, 0xdbe9f2, 0.5);
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const { birds, course } = this.layout;
    const { reduced, dt } = frame;
    for (let i = 0; i < birds.length; i += 1) {
      const bird = birds[i]!;
      const f = this.flier(i, 2);
      const presence = this.presence(frame.elapsed - bird.bornAt, 450);
      this.hideMarks(i);
      if (!this.show(f, presence)) continue;
      const coat = coats[bird.coat]!;
      if (this.stale(f, bird.coat)) drawBird(f, coat);
      const S = bird.size * (0.55 + 0.45 * presence);
      const marks = this.marksOf(i, S);
      let x: number;
      let y: number;
      let heading: number;
      let glide = 0;
      let wing: number;
      if (reduced) {
        coursePose(course, courseDistanceAt(course, bird.start), pose);
        x = pose.x;
        y = pose.y;
        heading = pose.heading;
        wing = 0.3;
      } else {
        const home = sampleAt(this.stroke, bird.slot, this.here);
        const hx = home.x + 2 * Math.sin(frame.elapsed / 400 + bird.phase);
        const hy = home.y - 6 * presence + 2 * Math.cos(frame.elapsed / 330 + bird.phase);
        // Birds take off only once the stroke has ended, however long the pen rests.
        const T = takeOffAt(this.layout, i);
        if (this.live || frame.elapsed < T) {
          x = hx;
          y = hy;
          heading = home.angle;
          f.state.flap = (f.state.flap ?? 0) + dt * 13;
        } else {
          const fly = (frame.elapsed - T) / 1000;
          coursePose(course, courseDistanceAt(course, bird.start + fly), pose);
          const blend = smoothstep(clamp(fly / 0.8));
          x = hx + (pose.x - hx) * blend;
          y = hy + (pose.y - hy) * blend;
          heading = turnTowards(home.angle, pose.heading, blend);
          glide = clamp(0.55 + 1.3 * Math.sin(fly * bird.soar + bird.phase));
          f.state.flap = (f.state.flap ?? 0) + dt * bird.flapRate * (0.75 + 0.6 * pose.speed) * (0.4 + 0.6 * glide);
          if (blend >= 1) this.streak(marks, bird.start + fly, presence);
          if (this.moisture(x, y + 14) > 0.3) {
            marks.ripple.visible = true;
            marks.ripple.position.set(x, y + 14);
            marks.ripple.alpha = presence;
          }
        }
        wing = Math.sin(f.state.flap!);
      }
      f.root.position.set(x, y);
      f.root.rotation = heading;
      f.root.scale.set(S, Math.cos(heading) < 0 ? -S : S);
      // Wings beat by turning about the shoulder, opening towards a glide.
      const open = wing * (1 - glide) + 0.15 * glide;
      f.parts[0]!.rotation = -0.9 * open;
      f.parts[0]!.scale.y = 0.7 + 0.3 * Math.abs(open);
      f.parts[1]!.rotation = -1.1 * open;
      f.parts[1]!.scale.y = 0.6 + 0.4 * Math.abs(open);
    }
    this.hideFrom(birds.length);
    for (let i = birds.length; i < this.marks.length; i += 1) this.hideMarks(i);
  }

  /** Hides bird i's streak and ripple until this frame shows them. */
  private hideMarks(i: number): void {
    const marks = this.marks[i];
    if (!marks) return;
    marks.streak.visible = false;
    marks.ripple.visible = false;
  }

  /** Bird i's streak and ripple, drawn again only when its drawn scale changes (while it fades in). */
  private marksOf(i: number, S: number): BirdMarks {
    while (this.marks.length <= i) {
      const streak = new Container();
      const segments: Graphics[] = [];
      for (let k = 0; k < streakSegments; k += 1) segments.push(new Graphics());
      streak.addChild(...segments);
      const ripple = new Graphics();
      this.streaks.addChild(streak);
      this.ripples.addChild(ripple);
      this.marks.push({ streak, segments, ripple, scale: Number.NaN });
    }
    const marks = this.marks[i]!;
    if (marks.scale !== S) {
      marks.scale = S;
      // Unit-long segments, stretched along their length only: their butt ends keep the width.
      marks.segments.forEach((g, j) =>
        g
          .clear()
          .moveTo(0, 0)
          .lineTo(1, 0)
          .stroke({ color: 0xdbe9f2, width: Math.max(0.8, 0.12 * S), alpha: (1 - (j + 1) / 7) * 0.7 }),
      );
      marks.ripple
        .clear()
        .ellipse(0, 0, 0.9 * S, 0.22 * S)
        .stroke({ color: 0xffffff, width: 1, alpha: 0.45 });
    }
    return marks;
  }

  /** Six fading segments of the path just flown. */
  private streak(marks: BirdMarks, time: number, presence: number): void {
    const { course } = this.layout;
    marks.streak.visible = true;
    marks.streak.alpha = presence;
    coursePose(course, courseDistanceAt(course, time), pose);
    let px = pose.x;
    let py = pose.y;
    for (let k = 1; k <= streakSegments; k += 1) {
      coursePose(course, courseDistanceAt(course, time - 0.07 * k), pose);
      placeBone(marks.segments[k - 1]!, 1, px, py, pose.x, pose.y);
      px = pose.x;
      py = pose.y;
    }
  }
}

/** A small bird in side view facing +x, in units of its size; parts: far wing, near wing. */
function drawBird(f: Flier, coat: Coat): void {
  const [far, near] = f.parts as [Graphics, Graphics];
  f.root.setChildIndex(far, 0);
  far.position.set(0.05, -0.2);
  far.moveTo(0, 0).quadraticCurveTo(-0.5, -1.2, -1.1, -1.0).quadraticCurveTo(-0.7, -0.4, -0.3, 0.05).closePath().fill({ color: coat.wing, alpha: 0.8 });
  const g = f.body;
  g.poly([-0.75, -0.05, -1.5, -0.3, -1.5, 0.2]).fill({ color: coat.wing });
  g.ellipse(0, 0, 0.85, 0.42).fill({ color: coat.body });
  g.ellipse(0.1, 0.15, 0.6, 0.22).fill({ color: coat.belly });
  g.circle(0.7, -0.25, 0.34).fill({ color: coat.body });
  g.poly([0.98, -0.32, 1.35, -0.2, 0.98, -0.12]).fill({ color: coat.beak });
  g.circle(0.8, -0.32, 0.07).fill({ color: 0x2d2a28 });
  near.position.set(-0.05, -0.15);
  near.moveTo(0, 0).quadraticCurveTo(-0.45, -1.35, -1.25, -1.15).quadraticCurveTo(-0.8, -0.45, -0.35, 0.1).closePath().fill({ color: coat.wing });
}
