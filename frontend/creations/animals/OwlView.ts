import type { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { pointAtDistance } from '../../model/pointAtDistance';
import type { Stroke } from '../../model/Stroke';
import { smoothstep } from '../drawing/easing';
import type { AnimalFrame } from './AnimalView';
import { FlierView, type Flier } from './FlierView';
import { approach, ownClock } from './motion';
import { owlLayout, owlPerchAt, type OwlLayout } from './owlLayout';
import { line } from './shapes';
import { sampleAt } from '../../model/pointAtDistance';

const coats = [
  { body: 0x9a7b5c, wing: 0x7a5f45, belly: 0xefe0c4, mark: 0xb89a74 },
  { body: 0x9c9ba8, wing: 0x7b7a8c, belly: 0xece9ee, mark: 0xb6b5c4 },
  { body: 0xc19a62, wing: 0x9a7545, belly: 0xf5e6c0, mark: 0xd6b685 },
];
type Coat = (typeof coats)[number];
const bark = 0x8a6f52;
const perch = { from: 0, to: 0, u: 0, gliding: false };

export class OwlView extends FlierView<OwlLayout> {
  constructor(stroke: Stroke) {
    super(stroke, owlLayout);
  }

  protected override drawGround(g: Graphics, frame: AnimalFrame): void {
    const points = this.stroke.points;
    for (let i = 1; i < frame.revealed; i += 1) line(g, points[i - 1]!.x, points[i - 1]!.y, points[i]!.x, points[i]!.y, 2.2 + 2 * points[i]!.pressure, bark, 1);
    const reach = frame.revealed > 0 ? points[frame.revealed - 1]!.distance : -1;
    for (const twig of this.layout.twigs) {
      if (twig.at > reach) continue;
      const p = pointAtDistance(this.stroke, twig.at);
      // Twigs point upwards whichever way the bough was drawn.
      const a = p.angle + twig.side * twig.angle;
      const tx = p.x + Math.cos(a) * twig.length;
      const ty = p.y - Math.abs(Math.sin(a)) * twig.length;
      line(g, p.x, p.y, tx, ty, 1.5, bark, 1);
      g.ellipse(tx, ty - 1.5, 2, 3).fill({ color: 0x8fb273 });
    }
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const { reduced, dt } = frame;
    for (let i = 0; i < this.layout.owls.length; i += 1) {
      const owl = this.layout.owls[i]!;
      const f = this.flier(i, 5);
      const age = frame.elapsed - owl.bornAt;
      const presence = this.presence(age, 500);
      if (!this.show(f, presence)) continue;
      const coat = coats[owl.coat]!;
      if (this.stale(f, owl.coat)) drawOwl(f, coat);
      const s = ownClock(age, reduced);
      owlPerchAt(owl, s, perch);
      const a = sampleAt(this.stroke, owl.perches[perch.from]!, this.here);
      const S = owl.size * (0.6 + 0.4 * presence);
      const [spread, folded, head, open, shut] = f.parts as [Graphics, Graphics, Graphics, Graphics, Graphics];
      let x = a.x;
      let y = a.y;
      if (perch.gliding) {
        const b = sampleAt(this.stroke, owl.perches[perch.to]!, this.there);
        const u = smoothstep(perch.u);
        x = a.x + (b.x - a.x) * u;
        y = a.y + (b.y - a.y) * u - Math.sin(Math.PI * perch.u) * (14 + 0.12 * Math.abs(b.x - a.x));
        f.root.rotation = 0;
        f.root.scale.set(S);
        spread.scale.y = 0.45 + 0.5 * Math.sin(9 * s);
      } else {
        let turn = reduced ? 0 : 0.55 * Math.sin(0.7 * s + owl.phase) + 0.4 * Math.sin(0.29 * s + 2 * owl.phase);
        const left = this.moisture(x - 50, y);
        const right = this.moisture(x + 50, y);
        if (Math.abs(left - right) > 0.04) turn = right > left ? 0.9 : -0.9;
        f.state.turn = reduced ? turn : approach(f.state.turn ?? 0, turn, 2.2, dt);
        const tilt = !reduced && Math.sin(0.43 * s + 3 * owl.phase) > 0.75 ? 0.28 * Math.sign(f.state.turn || 1) : 0;
        f.state.tilt = reduced ? 0 : approach(f.state.tilt ?? 0, tilt, 3, dt);
        head.x = 0.35 * f.state.turn;
        head.rotation = f.state.tilt;
        const blink = !reduced && (((s + owl.phase) % owl.blink) + owl.blink) % owl.blink < 0.14;
        open.visible = !blink;
        shut.visible = blink;
        open.x = shut.x = head.x;
        open.rotation = shut.rotation = head.rotation;
        f.root.rotation = clamp(Math.atan(Math.tan(a.angle)) * 0.25, -0.2, 0.2);
        f.root.scale.set(S, S * (reduced ? 1 : 1 + 0.018 * Math.sin(1.6 * s + owl.phase)));
      }
      spread.visible = perch.gliding;
      folded.visible = !perch.gliding;
      f.root.position.set(x, y);
    }
    this.hideFrom(this.layout.owls.length);
  }
}

/** An owl from the front, standing on the origin, in units of its size; parts: spread wings, folded wings, head, open eyes, shut eyes. */
function drawOwl(f: Flier, coat: Coat): void {
  const [spread, folded, head, open, shut] = f.parts as [Graphics, Graphics, Graphics, Graphics, Graphics];
  f.root.setChildIndex(spread, 0);
  spread.position.set(0, -1.2);
  for (const side of [-1, 1]) spread.poly([0, 0, side * 2.2, -0.8, side * 2.4, 0.1, side * 1.6, 0.4, 0, 0.4]).fill({ color: coat.wing });
  const g = f.body;
  g.ellipse(0, -1, 0.8, 1).fill({ color: coat.body });
  g.ellipse(0, -0.85, 0.52, 0.75).fill({ color: coat.belly });
  for (let row = 0; row < 3; row += 1) {
    for (const x of row === 1 ? [-0.18, 0.18] : [-0.3, 0, 0.3]) {
      const y = -1.2 + 0.3 * row;
      g.moveTo(x - 0.09, y)
        .lineTo(x, y + 0.08)
        .lineTo(x + 0.09, y)
        .stroke({ color: coat.mark, width: 0.06 });
    }
  }
  for (const side of [-1, 1]) folded.ellipse(side * 0.62, -1, 0.3, 0.72).fill({ color: coat.wing });
  for (const side of [-1, 1]) g.circle(side * 0.2, 0, 0.12).fill({ color: 0xd9894a });
  head.position.set(0, 0);
  head.poly([-0.65, -2.05, -0.55, -2.6, -0.3, -2.2]).fill({ color: coat.body });
  head.poly([0.65, -2.05, 0.55, -2.6, 0.3, -2.2]).fill({ color: coat.body });
  head.ellipse(0, -2.05, 0.72, 0.55).fill({ color: coat.body });
  head.ellipse(0, -2.0, 0.6, 0.42).fill({ color: coat.belly });
  head.poly([-0.07, -1.95, 0.07, -1.95, 0, -1.78]).fill({ color: 0x6a5640 });
  for (const side of [-1, 1]) {
    open.circle(side * 0.25, -2.08, 0.16).fill({ color: 0xf2c04e });
    open.circle(side * 0.25, -2.08, 0.08).fill({ color: 0x2d2a28 });
    shut
      .moveTo(side * 0.25 - 0.14, -2.06)
      .lineTo(side * 0.25 + 0.14, -2.06)
      .stroke({ color: 0x2d2a28, width: 0.06 });
  }
}
