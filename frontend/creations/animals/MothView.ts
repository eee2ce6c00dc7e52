import type { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { AnimalFrame } from './AnimalView';
import { FlierView, type Flier } from './FlierView';
import { dotsAlong } from './groundMarks';
import { ownClock } from './motion';
import { mothLayout, mothOffset, type Lamp, type Moth } from './mothLayout';

const coats = [
  { wing: 0xcdb99a, edge: 0xa88c6a, spot: 0xf4e8cc, body: 0x9a8668 },
  { wing: 0xd9d3cc, edge: 0xa29a92, spot: 0xf6f2ec, body: 0x8c857c },
  { wing: 0xe8caa0, edge: 0xc2935e, spot: 0xfbeed2, body: 0xa98660 },
];
type Coat = (typeof coats)[number];

export class MothView extends FlierView<Lamp[]> {
  /** A moth's offset from its lamp now and a moment before, px. */
  private readonly offsetNow = { x: 0, y: 0, dive: 0 };
  private readonly offsetBefore = { x: 0, y: 0, dive: 0 };

  constructor(stroke: Stroke) {
    super(stroke, mothLayout);
  }

  protected override drawGround(g: Graphics, frame: AnimalFrame): void {
    dotsAlong(g, this.stroke.points, frame.revealed, 9, 0.9, 0xe9dcc0, 0.8);
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const lamps = this.layout;
    const { reduced, t, dt } = frame;
    const n = lamps.length;
    for (let k = 0; k < lamps.length; k += 1) {
      const lamp = lamps[k]!;
      const f = this.flier(k, 1);
      const presence = this.presence(frame.elapsed - lamp.bornAt, 600);
      if (!this.show(f, presence)) continue;
      const m = this.moisture(lamp.x, lamp.y);
      // The halo widens on wet ground: redrawn when the wetness changes.
      const look = 1000 + Math.round(m * 50);
      const halo = f.parts[0]!;
      if (f.key !== look) this.pictures.release(halo);
      if (this.stale(f, look)) drawLamp(f, lamp, m);
      // The halo is drawn in px and flickers by its alpha: held once the lamp has come.
      this.pictures.hold(halo, presence >= 1);
      f.root.position.set(lamp.x, lamp.y - 4);
      f.root.scale.set(presence);
      const flicker = reduced ? 1 : 0.9 + 0.1 * Math.sin(t * lamp.flicker + k) + 0.05 * Math.sin(11.3 * t + 3 * k);
      halo.alpha = flicker;
      for (let j = 0; j < lamp.moths.length; j += 1) this.moth(frame, lamp, lamp.moths[j]!, n + 2 * k + j, dt);
    }
    this.hideFrom(n * 3);
  }

  private moth(frame: AnimalFrame, lamp: Lamp, moth: Moth, index: number, dt: number): void {
    const f = this.flier(index, 2);
    const age = frame.elapsed - moth.bornAt;
    const presence = this.presence(age, 600);
    if (!this.show(f, presence)) return;
    if (this.stale(f, moth.coat)) drawMoth(f, coats[moth.coat]!);
    const s = ownClock(age, frame.reduced);
    const here = this.offsetNow;
    const before = this.offsetBefore;
    mothOffset(moth, s, here);
    mothOffset(moth, s - 0.06, before);
    const x = lamp.x + here.x;
    const y = lamp.y - 4 + here.y;
    f.root.position.set(x, y);
    if (!frame.reduced) f.root.rotation = Math.atan2(here.y - before.y, here.x - before.x);
    else f.root.rotation = 0;
    f.root.scale.set(moth.size * (0.6 + 0.4 * presence));
    f.state.wing = (f.state.wing ?? moth.phase) + dt * moth.flap * (0.8 + 0.5 * here.dive);
    const beat = frame.reduced ? 0.8 : 0.45 + 0.55 * Math.abs(Math.cos(f.state.wing));
    f.parts[0]!.scale.y = beat;
    f.parts[1]!.scale.y = beat;
    // Near the lamp the wings catch its light.
    f.parts[1]!.alpha = clamp(1 - Math.hypot(here.x, here.y) / 60);
  }
}

/** A lamp in px round its centre; part: the halo, whose flicker is its alpha. */
function drawLamp(f: Flier, lamp: Lamp, m: number): void {
  const halo = f.parts[0]!;
  f.root.setChildIndex(halo, 0);
  for (let k = 0; k < 5; k += 1) halo.circle(0, 0, lamp.size * (0.7 + 0.85 * k + 0.5 * m)).fill({ color: 0xffd98a, alpha: (0.06 * lamp.flicker) / 2 });
  f.body.circle(0, 0, lamp.size * 0.55).fill({ color: 0xfff0b8 });
  f.body.circle(0, 0, lamp.size * 0.25).fill({ color: 0xffffff });
}

/** A moth from above facing +x, in units of its size; parts: wings, and their lit copy. */
function drawMoth(f: Flier, coat: Coat): void {
  const [wings, lit] = f.parts as [Graphics, Graphics];
  f.root.setChildIndex(wings, 0);
  f.root.setChildIndex(lit, 1);
  for (const [h, fore, hind, edge] of [
    [wings, coat.wing, coat.wing, coat.edge],
    [lit, 0xfff6e0, 0xe8c98a, 0xe8c98a],
  ] as const) {
    for (const side of [-1, 1]) {
      h.poly([0.15, side * 0.1, -0.25, side * 1.05, -0.65, side * 0.8, -0.2, side * 0.1])
        .fill({ color: fore })
        .stroke({ color: edge, width: 0.05 });
      h.poly([-0.1, side * 0.1, -0.6, side * 0.65, -0.75, side * 0.3, -0.35, side * 0.05]).fill({ color: hind });
      if (h === wings) h.circle(-0.3, side * 0.6, 0.11).fill({ color: coat.spot });
    }
  }
  const g = f.body;
  g.ellipse(-0.35, 0, 0.38, 0.12).fill({ color: coat.body });
  g.ellipse(0.05, 0, 0.16, 0.14).fill({ color: coat.body });
  g.circle(0.22, 0, 0.08).fill({ color: coat.body });
  for (const side of [-1, 1])
    g.moveTo(0.25, side * 0.04)
      .quadraticCurveTo(0.45, side * 0.1, 0.55, side * 0.3)
      .stroke({ color: coat.edge, width: 0.07 });
}
