import { Container, Graphics, GraphicsContext } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { sidedOval } from '../drawing/sidedOval';
import type { Environment } from '../contract/CreationView';
import { HeldShapesView, heldShape, placeHeld, type HeldFrame } from './HeldShapesView';
import { rainLayout, type RainDrop } from './rainLayout';

const wetLagMs = 40;
const fadeInMs = 350;
/** Under reduced motion every drop hangs at this phase of its fall. */
const stillPhase = 0.55;
const splashFrom = 0.88;

/** Splash rings are drawn at these radii, px, and each frame shows the nearest, scaled to the splash: its line keeps near its width. */
const splashRadii = [2, 2.8, 3.9, 5.5, 7.7, 10.8];
const splashStep = Math.log(1.4);

interface DropShapes {
  readonly streak: Graphics;
  readonly splashes: readonly Graphics[];
}

export class RainView extends HeldShapesView<readonly RainDrop[]> {
  private readonly wet: Graphics;
  private readonly drops = new Container();
  // A dozen and a half sides: a traced ellipse of this size has up to 88 points, and each drop keeps six rings.
  private readonly splashRings = splashRadii.map((r) => new GraphicsContext().poly(sidedOval(0, 0, r, r * 0.38, 18), true).stroke({ color: 0x7fb1cc, width: 0.9, alpha: 0.65 }));
  private shapes: DropShapes[] = [];
  /** Points the wet line was drawn through. */
  private wetPoints = -1;

  constructor(stroke: Stroke) {
    super(stroke, rainLayout, 170);
    this.wet = this.layer();
    this.container.addChild(this.drops);
  }

  environment(env: Environment): void {
    this.keep(env);
  }

  protected override holdsUnderReducedMotion({ layout, elapsed }: HeldFrame<readonly RainDrop[]>): boolean {
    return layout.every((d) => elapsed >= d.bornAt + fadeInMs);
  }

  protected shape({ layout }: HeldFrame<readonly RainDrop[]>): void {
    for (const child of this.drops.removeChildren()) child.destroy();
    this.wetPoints = -1;
    this.shapes = layout.map((drop) => {
      const streak = new Graphics();
      streak.alpha = 0;
      streak.position.set(drop.x, drop.y);
      streak
        .moveTo(0, 0)
        .lineTo(0, -(10 + 7 * drop.width))
        // Square ends: on a line this thin they read as the round ones, at a few vertices in place of dozens.
        .stroke({ color: 0x6fa6c4, width: drop.width, alpha: 0.6, cap: 'square' });
      this.drops.addChild(streak);
      const splashes = this.splashRings.map((ring) => heldShape(this.drops, ring));
      for (const splash of splashes) splash.position.set(drop.x, drop.y);
      return { streak, splashes };
    });
  }

  protected move({ layout, elapsed, worldTime, reduced }: HeldFrame<readonly RainDrop[]>): void {
    const points = this.stroke.points;
    let reached = 0;
    while (reached < points.length && elapsed >= points[reached]!.time + wetLagMs) reached += 1;
    if (reached !== this.wetPoints) {
      this.wetPoints = reached;
      this.wet.clear();
      if (reached > 1) {
        this.wet.moveTo(points[0]!.x, points[0]!.y);
        for (let i = 0; i < reached; i += 1) this.wet.lineTo(points[i]!.x, points[i]!.y);
        this.wet.stroke({ color: 0x8fbad4, width: 5, alpha: 0.16, cap: 'round', join: 'round' });
      }
    }
    for (let i = 0; i < layout.length; i += 1) {
      const drop = layout[i]!;
      const shapes = this.shapes[i]!;
      const streak = shapes.streak;
      const splashes = shapes.splashes;
      for (let k = 0; k < splashes.length; k += 1) splashes[k]!.alpha = 0;
      const age = elapsed - drop.bornAt;
      if (age <= 0) {
        streak.alpha = 0;
        continue;
      }
      const fade = clamp(age / fadeInMs);
      const o = reduced ? stillPhase : (((age / drop.cycle + drop.phase) % 1) + 1) % 1;
      const w = this.windAt(drop.x, drop.y, worldTime, reduced).x;
      if (o < splashFrom) {
        const slant = 0.35 * w;
        placeHeld(streak, drop.x - w * drop.fall * (1 - o) * 0.35, drop.y - drop.fall * (1 - o), fade, 1, Math.sqrt(1 + slant * slant), Math.atan(slant));
      } else {
        streak.alpha = 0;
        const q = (o - splashFrom) / (1 - splashFrom);
        const r = 2 + 9 * q;
        const k = Math.min(splashRadii.length - 1, Math.max(0, Math.round(Math.log(r / splashRadii[0]!) / splashStep)));
        placeHeld(splashes[k]!, drop.x, drop.y, (1 - q) * fade, r / splashRadii[k]!);
      }
    }
  }

  override destroy(): void {
    super.destroy();
    for (const ring of this.splashRings) ring.destroy();
  }
}
