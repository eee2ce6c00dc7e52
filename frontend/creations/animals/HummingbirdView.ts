import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { smoothstep } from '../drawing/easing';
import type { AnimalFrame } from './AnimalView';
import { FlierView, type Flier } from './FlierView';
import { hummingbirdLayout, hummingbirdLeg, type FlowerStop, type HummingbirdLayout } from './hummingbirdLayout';
import { ownClock } from './motion';
import { newVisit, visitAt } from './visitOrder';

const petals = [0xe58aa6, 0xf0a45e, 0xa98ad6];
const coats = [
  { back: 0x4fae7c, belly: 0xe9efe0, throat: 0xe0507a },
  { back: 0x3fa6a0, belly: 0xe6f0ea, throat: 0xf08a3c },
  { back: 0x6f9c6a, belly: 0xefecdc, throat: 0x8a5ad0 },
];
type Coat = (typeof coats)[number];
/** Where a flower's trumpet opens, in units of its size above its root. */
const headUp = 2.6;

export class HummingbirdView extends FlierView<HummingbirdLayout> {
  /** The wing beat every bird shares, rad. */
  private wing = 0;
  private readonly visit = newVisit();
  /** The flowers a bird feeds at this frame. */
  private readonly feeding = new Set<number>();
  /** The feeding point `feedPoint` found last, px. */
  private readonly fed = { x: 0, y: 0 };
  private readonly hoverOf = (k: number): number => this.layout.stops[k]!.hover;
  private readonly legOf = (a: number, b: number): number => hummingbirdLeg(this.layout.stops, a, b);

  constructor(stroke: Stroke) {
    super(stroke, hummingbirdLayout);
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const { stops, birds, order } = this.layout;
    const { reduced, t, dt } = frame;
    this.wing += dt * 46;
    const { visit, feeding, fed } = this;
    feeding.clear();
    for (let i = 0; i < birds.length; i += 1) {
      const bird = birds[i]!;
      const f = this.flier(stops.length + i, 2);
      const age = frame.elapsed - bird.bornAt;
      const presence = this.presence(age, 500);
      if (!this.show(f, presence)) continue;
      const coat = coats[bird.coat]!;
      if (this.stale(f, bird.coat)) drawHummingbird(f, coat);
      const s = ownClock(age, reduced);
      visitAt(order, this.hoverOf, this.legOf, bird.start, s, visit);
      const S = bird.size * (0.6 + 0.4 * presence);
      const n = order.length;
      const prev = order[(visit.entry - 1 + n) % n]!;
      let x: number;
      let y: number;
      let facing: number;
      let tilt = -0.55;
      if (visit.held) {
        facing = this.facingOf(prev, visit.stop, bird.side);
        this.feedPoint(visit.stop, facing, S, frame);
        x = fed.x;
        y = fed.y;
        if (!reduced) {
          x += 1.6 * Math.sin(2.3 * s);
          y += 1.2 * Math.sin(4.6 * s);
        }
        if (visit.seconds > 0.25 && !reduced) {
          feeding.add(visit.stop);
          for (let k = 0; k < 3; k += 1) {
            const fall = (visit.seconds * 0.9 + k / 3) % 1;
            this.sparks.disc(x + facing * 2.2 * S, y + 4 + fall * 14, 1, 0xf6d98a, (1 - fall) * presence);
          }
        }
      } else {
        const old = this.facingOf(prev, visit.stop, bird.side);
        const next = this.facingOf(visit.stop, visit.next, bird.side);
        facing = visit.u < 0.3 ? old : next;
        this.feedPoint(visit.stop, old, S, frame);
        const ax = fed.x;
        const ay = fed.y;
        this.feedPoint(visit.next, next, S, frame);
        const bx = fed.x;
        const by = fed.y;
        const u = smoothstep(visit.u);
        x = ax + (bx - ax) * u;
        y = ay + (by - ay) * u - 6 * Math.sin(Math.PI * visit.u);
        tilt = -0.55 + 0.4 * Math.sin(Math.PI * visit.u);
      }
      f.root.position.set(x, y);
      f.root.scale.set(facing * S, S);
      f.root.rotation = -tilt * facing * -1;
      const beat = reduced ? 0.5 : Math.abs(Math.sin(this.wing));
      f.parts[0]!.scale.y = 0.25 + 0.75 * beat;
      f.parts[1]!.alpha = reduced ? 1 : 0.5 + 0.5 * Math.sin(3.1 * s + bird.phase + 0.02 * x);
    }
    for (let k = 0; k < stops.length; k += 1) {
      const stop = stops[k]!;
      const f = this.flier(k, 0);
      f.root.visible = reduced || frame.elapsed >= stop.bornAt;
      if (!f.root.visible) continue;
      if (!reduced && frame.elapsed < stop.bornAt + 700) this.stirring();
      if (this.stale(f, 100 + stop.hue)) drawTrumpet(f, stop);
      f.root.position.set(stop.x, stop.y);
      f.root.scale.set(this.flowerScale(k, frame));
      f.root.rotation = feeding.has(k) ? 0.06 * Math.sin(38 * t) : 0;
      f.root.alpha = 1;
    }
    this.hideFrom(stops.length + birds.length);
  }

  /** A flower's drawn scale: grown over 700 ms from its birth, larger in the wet. */
  private flowerScale(k: number, frame: AnimalFrame): number {
    const stop = this.layout.stops[k]!;
    const grown = frame.reduced ? 1 : smoothstep((frame.elapsed - stop.bornAt) / 700);
    return stop.size * (1 + 0.35 * this.moisture(stop.x, stop.y)) * Math.max(0.01, grown);
  }

  /** The way a bird faces going from stop a to stop b: the sign of the step across, else its side. */
  private facingOf(a: number, b: number, side: number): number {
    const stops = this.layout.stops;
    const dx = stops[b]!.x - stops[a]!.x;
    return dx !== 0 ? Math.sign(dx) : side;
  }

  /** Where a bird of scale S hangs to feed at flower k, facing `facing`: into `fed`. */
  private feedPoint(k: number, facing: number, S: number, frame: AnimalFrame): void {
    const stop = this.layout.stops[k]!;
    this.fed.x = stop.x - facing * 3 * S;
    this.fed.y = stop.y - headUp * this.flowerScale(k, frame) - 2;
  }
}

/** A trumpet's length from the flower's centre and the half-width of its mouth, in units of the flower's size. */
const trumpetLength = 1.2;
const trumpetMouth = 0.26;

/** The open mouth at a trumpet's end: an ellipse across it, half `across` wide, a third as deep. */
function mouth(at: (along: number, across: number) => [number, number], across: number): number[] {
  const xy: number[] = [];
  for (let j = 0; j < 12; j += 1) {
    const q = (j / 12) * 2 * Math.PI;
    xy.push(...at(trumpetLength + 0.35 * across * Math.cos(q), across * Math.sin(q)));
  }
  return xy;
}

/** A trumpet flower in units of its size, rooted at the origin. */
function drawTrumpet(f: Flier, stop: FlowerStop): void {
  const g = f.body;
  g.moveTo(0, 0).quadraticCurveTo(-0.3, -1.3, 0, -headUp).stroke({ color: 0x74a56a, width: 0.22 });
  g.moveTo(-0.1, -0.9).quadraticCurveTo(-1, -1.5, -1.1, -0.9).quadraticCurveTo(-0.6, -0.7, -0.1, -0.9).fill({ color: 0x74a56a });
  // Five trumpets fanned out from the centre: each a tube flaring to an open mouth, its throat showing.
  const colour = petals[stop.hue]!;
  for (let k = 0; k < 5; k += 1) {
    const a = -Math.PI / 2 + (k - 2) * 0.6;
    const ux = Math.cos(a);
    const uy = Math.sin(a);
    const at = (along: number, across: number): [number, number] => [ux * along - uy * across, -headUp + uy * along + ux * across];
    g.poly([...at(0.15, -0.07), ...at(trumpetLength, -trumpetMouth), ...at(trumpetLength, trumpetMouth), ...at(0.15, 0.07)]).fill({ color: colour });
    g.poly(mouth(at, trumpetMouth)).fill({ color: colour });
    g.poly(mouth(at, trumpetMouth * 0.5)).fill({ color: 0xf6d98a });
  }
  g.circle(0, -headUp, 0.2).fill({ color: 0xf6d98a });
}

/** A hummingbird in side view facing +x, in units of its size; parts: wings, throat. */
function drawHummingbird(f: Flier, coat: Coat): void {
  const [wings, throat] = f.parts as [Graphics, Graphics];
  const g = f.body;
  f.root.setChildIndex(wings, 0);
  g.poly([-0.6, 0, -1.4, -0.25, -1.35, 0.25]).fill({ color: coat.back });
  g.ellipse(0, 0, 0.75, 0.36).fill({ color: coat.back });
  g.ellipse(0.1, 0.14, 0.5, 0.18).fill({ color: coat.belly });
  g.circle(0.65, -0.2, 0.28).fill({ color: coat.back });
  g.moveTo(0.9, -0.2).lineTo(1.9, -0.1).stroke({ color: 0x3b3835, width: 0.07 });
  g.circle(0.72, -0.25, 0.06).fill({ color: 0x26231f });
  throat.ellipse(0.52, 0.02, 0.22, 0.16).fill({ color: coat.throat });
  wings.position.set(0, -0.2);
  wings.ellipse(-0.3, -0.6, 0.35, 0.75).fill({ color: 0xdfe9ee, alpha: 0.55 });
  wings.ellipse(-0.1, -0.55, 0.3, 0.7).fill({ color: 0xdfe9ee, alpha: 0.35 });
}
