import type { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { AnimalFrame } from './AnimalView';
import { FlierView, type Flier } from './FlierView';
import { drawTrail, ownClock } from './motion';
import { seahorseLayout, type SeahorseLayout } from './seahorseLayout';
import { sampleAt } from '../../model/pointAtDistance';
import { UnitPicture } from './UnitPicture';

const coats = [
  [0xf0a35e, 0xf6d28a],
  [0xe39ab6, 0xf6c7d6],
  [0x8fc4bc, 0xd6efe0],
  [0xe8c35e, 0xf4e3a2],
] as const;

/** A seahorse's tail and second coat, each held as one texture and turned or faded as a whole. */
interface HeldParts {
  readonly tail: UnitPicture;
  readonly tint: UnitPicture;
}

export class SeahorseView extends FlierView<SeahorseLayout> {
  private readonly held = new Map<Flier, HeldParts>();

  constructor(stroke: Stroke) {
    super(stroke, seahorseLayout);
  }

  /** The seahorse's tail and tint, taken into their holders on first use, in their places. */
  private heldParts(f: Flier): HeldParts {
    let parts = this.held.get(f);
    if (!parts) {
      const [tail, tint] = f.parts as [Graphics, Graphics];
      const wrap = (part: Graphics) => {
        const index = f.root.getChildIndex(part);
        const held = new UnitPicture(part);
        f.root.addChildAt(held.node, index);
        return held;
      };
      parts = { tail: wrap(tail), tint: wrap(tint) };
      // The holder takes the tail's place, so that the tail turns round it.
      parts.tail.node.position.copyFrom(tail.position);
      tail.position.set(0, 0);
      this.held.set(f, parts);
    }
    return parts;
  }

  protected override drawGround(g: Graphics, frame: AnimalFrame): void {
    drawTrail(g, this.stroke.points, frame.revealed, 0x5f9f78, 2.6, 0.9);
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const { seahorses, blades } = this.layout;
    const { reduced, t } = frame;
    const points = this.stroke.points;
    const reach = frame.revealed > 0 ? points[frame.revealed - 1]!.distance : -1;
    // Blades first, so that the seahorses hold on over them.
    for (let k = 0; k < blades.length; k += 1) {
      const blade = blades[k]!;
      const f = this.flier(k, 0);
      const grown = clamp((reach - blade.at) / 40);
      f.root.visible = grown > 0;
      if (!f.root.visible) continue;
      if (this.stale(f, 'blade')) drawBlade(f);
      const p = sampleAt(this.stroke, blade.at, this.here);
      const m = this.moisture(p.x, p.y);
      const length = blade.length * (1 + 0.5 * m) * (0.4 + 0.6 * grown);
      f.root.position.set(p.x, p.y);
      f.root.rotation = p.angle - blade.side * (Math.PI / 2 - 0.35);
      f.root.scale.set(length, 1);
      f.root.skew.y = reduced ? 0 : 0.25 * Math.sin(1.1 * t + blade.phase + 0.04 * blade.at);
      f.root.alpha = 0.8;
    }
    const base = blades.length;
    for (let i = 0; i < seahorses.length; i += 1) {
      const horse = seahorses[i]!;
      const f = this.flier(base + i, 2);
      const age = frame.elapsed - horse.bornAt;
      const presence = this.presence(age, 700);
      if (!this.show(f, presence)) continue;
      const [a, b] = coats[horse.coat]!;
      const drawn = this.held.get(f);
      if (f.key !== 100 + horse.coat && drawn) {
        drawn.tail.release(this.pictures);
        drawn.tint.release(this.pictures);
      }
      if (this.stale(f, 100 + horse.coat)) drawSeahorse(f, a, b);
      const held = this.heldParts(f);
      const s = ownClock(age, reduced);
      const p = sampleAt(this.stroke, horse.anchor, this.here);
      const partner = horse.partner >= 0 ? sampleAt(this.stroke, seahorses[horse.partner]!.anchor, this.there) : p;
      const dx = partner.x - p.x;
      const facing = Math.abs(dx) > 2 ? Math.sign(dx) : horse.side;
      const S = horse.size * (0.55 + 0.45 * presence);
      f.root.position.set(p.x, p.y - 1.2 * S);
      f.root.scale.set(facing * S, S);
      f.root.rotation = reduced ? 0 : facing * 0.1 * Math.sin(0.9 * s * horse.sway + horse.phase);
      held.tail.node.rotation = reduced ? 0 : 0.22 * Math.sin(0.9 * t * horse.sway + horse.phase - 0.7);
      held.tint.node.alpha = reduced ? 0.5 : 0.5 + 0.5 * Math.sin(0.25 * t + horse.phase);
      const tailHeld = held.tail.hold(this.pictures, S, true);
      if (!held.tint.hold(this.pictures, S, true) || !tailHeld) this.stirring();
      if (reduced) continue;
      const q = ((s % horse.bubbles) + horse.bubbles) % horse.bubbles;
      for (let k = 0; k < 3; k += 1) {
        const u = (q - 0.45 * k) / 2.8;
        if (u < 0 || u > 1) continue;
        this.sparks.ring(p.x + facing * 0.6 * S + Math.sin(u * 9 + k) * 1.5, p.y - 2.6 * S - u * 30, 1 + 0.6 * k, 0.8, 0xffffff, (1 - u) * presence);
      }
    }
    this.hideFrom(base + seahorses.length);
  }
}

function drawBlade(f: Flier): void {
  f.body.moveTo(0, 0).quadraticCurveTo(0.5, 1.2, 1, 0.3).stroke({ color: 0x7ab890, width: 1.6, cap: 'round' });
}

/** A seahorse facing +x, in units of its size, its middle at the origin; parts: the curled tail, the second coat colour. */
function drawSeahorse(f: Flier, a: number, b: number): void {
  const [tail, tint] = f.parts as [Graphics, Graphics];
  // On the first drawing the tail goes under the body; its holder then keeps that place.
  if (tail.parent === f.root) {
    f.root.setChildIndex(tail, 0);
    tail.position.set(-0.1, 0.6);
  }
  const curl: number[] = [];
  for (let k = 0; k < 26; k += 1) {
    const u = k / 25;
    const angle = u * 3.4 * Math.PI;
    const r = 0.55 * (1 - 0.8 * u);
    curl.push(-Math.sin(angle) * r + 0.05, u * 0.9 + (1 - Math.cos(angle)) * r * 0.6);
  }
  for (let k = 0; k + 2 < curl.length; k += 2)
    tail
      .moveTo(curl[k]!, curl[k + 1]!)
      .lineTo(curl[k + 2]!, curl[k + 3]!)
      .stroke({ color: a, width: 0.34 * (1 - (0.7 * k) / curl.length), cap: 'round' });
  const spine = [0.3, -1.6, 0.15, -1.15, 0.1, -0.7, 0.05, -0.25, 0, 0.15, -0.05, 0.45, -0.1, 0.65];
  for (const [h, colour] of [
    [f.body, a],
    [tint, b],
  ] as const) {
    for (let k = 0; k + 2 < spine.length; k += 2)
      h.moveTo(spine[k]!, spine[k + 1]!)
        .lineTo(spine[k + 2]!, spine[k + 3]!)
        .stroke({ color: colour, width: 0.7 - 0.05 * k, cap: 'round' });
    h.ellipse(0.3, -1.75, 0.32, 0.24).fill({ color: colour });
    h.moveTo(0.45, -1.75).lineTo(0.95, -1.6).stroke({ color: colour, width: 0.2, cap: 'round' });
  }
  f.body.ellipse(0.2, -0.5, 0.18, 0.4).fill({ color: 0xfff4e4, alpha: 0.5 });
  tint.poly([-0.25, -0.9, -0.6, -0.7, -0.3, -0.4]).fill({ color: a, alpha: 0.9 });
  tint.circle(0.35, -1.8, 0.07).fill({ color: 0x2a2a30 });
}
