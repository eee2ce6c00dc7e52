import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import type { AnimalFrame } from './AnimalView';
import { fishAt, fishLayout, type Fish } from './fishLayout';
import { FlierView, type Flier } from './FlierView';
import { drawTrail, ownClock } from './motion';
import { sampleAt } from '../../model/pointAtDistance';

const colours = [
  { main: 0xe8964f, light: 0xf7e8d0 },
  { main: 0x6aa6c8, light: 0xd5e7f2 },
  { main: 0xe6bf5a, light: 0xfaf0c8 },
];
type Colours = (typeof colours)[number];
const swim = { d: 0, forward: true };

export class FishView extends FlierView<Fish[]> {
  constructor(stroke: Stroke) {
    super(stroke, fishLayout);
  }

  /** The body wags by skew. */
  protected override bodyHolds(): boolean {
    return false;
  }

  // Fish do not feel the wet.
  override environment(): void {}

  protected override drawGround(g: Graphics, frame: AnimalFrame): void {
    drawTrail(g, this.stroke.points, frame.revealed, 0x8fbad4, 8, 0.1);
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const L = strokeLength(this.stroke);
    for (let i = 0; i < this.layout.length; i += 1) {
      const fish = this.layout[i]!;
      const f = this.flier(i, 1);
      const age = frame.elapsed - fish.bornAt;
      const presence = this.presence(age, 500);
      if (!this.show(f, presence)) continue;
      if (this.stale(f, fish.coat)) drawFish(f, colours[fish.coat]!);
      const s = ownClock(age, frame.reduced);
      fishAt(fish, L, s, swim);
      const p = sampleAt(this.stroke, swim.d, this.here);
      const S = fish.size * (0.5 + 0.5 * presence);
      f.root.position.set(p.x, p.y);
      f.root.rotation = p.angle + (swim.forward ? 0 : Math.PI);
      const wag = frame.reduced ? 0 : Math.sin(s * fish.wag + fish.phase);
      // The body bends with the wag; the tail swings further.
      // Turned round to swim back, it keeps its belly down.
      f.root.scale.set(S, swim.forward ? S : -S);
      f.body.skew.set(0, 0.12 * wag);
      f.parts[0]!.rotation = 0.45 * wag;
    }
    this.hideFrom(this.layout.length);
  }
}

/** A fish facing +x in units of its size; part: the forked tail, hinged at the body's end. */
function drawFish(f: Flier, c: Colours): void {
  const tail = f.parts[0]!;
  f.root.setChildIndex(tail, 0);
  tail.position.set(-1.5, 0);
  tail.poly([0.1, 0, -0.75, -0.6, -0.5, 0, -0.75, 0.6]).fill({ color: c.main });
  const g = f.body;
  const top: number[] = [];
  const bottom: number[] = [];
  for (let k = 0; k < 16; k += 1) {
    const u = k / 15;
    const x = 1.7 - 3.4 * u;
    const w = 0.75 * Math.sin(Math.PI * Math.min(1, 0.12 + u * 0.95)) * (1 - 0.55 * u);
    top.push(x, -w);
    bottom.unshift(x, w);
  }
  g.poly([...top, ...bottom]).fill({ color: c.main });
  g.ellipse(0.1, 0.25, 1, 0.28).fill({ color: c.light, alpha: 0.9 });
  g.circle(1.05, -0.15, 0.12).fill({ color: 0x2d2a28 });
}
