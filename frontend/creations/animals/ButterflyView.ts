import type { Stroke } from '../../model/Stroke';
import type { AnimalFrame } from './AnimalView';
import { butterflyLayout, type Butterfly } from './butterflyLayout';
import { FlierView, type Flier } from './FlierView';
import { ownClock } from './motion';

const colours = [
  { main: 0xe8a15a, light: 0xf6d49a },
  { main: 0x9fb7e3, light: 0xdce6f8 },
  { main: 0xd98aa6, light: 0xf3c9d7 },
  { main: 0xe5cf6f, light: 0xf7efb8 },
];
type Colours = (typeof colours)[number];

export class ButterflyView extends FlierView<Butterfly[]> {
  constructor(stroke: Stroke) {
    super(stroke, butterflyLayout);
  }

  // Butterflies do not feel the wet.
  override environment(): void {}

  protected drawCreatures(frame: AnimalFrame): void {
    const { reduced } = frame;
    for (let i = 0; i < this.layout.length; i += 1) {
      const b = this.layout[i]!;
      const f = this.flier(i, 2);
      const age = frame.elapsed - b.bornAt;
      const presence = this.presence(age, 600);
      if (!this.show(f, presence)) continue;
      if (this.stale(f, b.hue)) drawButterfly(f, colours[b.hue]!);
      const s = ownClock(age, reduced);
      const w = s * b.pace + b.phase;
      f.root.position.set(b.x + Math.sin(w) * b.reachX * presence, b.y - 10 * presence + Math.sin(1.3 * w + b.phase) * b.reachY * presence);
      const S = b.size * (0.5 + 0.5 * presence);
      f.root.scale.set((Math.cos(w) < 0 ? -1 : 1) * S, S);
      const open = reduced ? 0.75 : 0.3 + 0.7 * Math.abs(Math.cos(s * b.flap + b.phase));
      f.parts[0]!.scale.x = open;
      f.parts[1]!.scale.x = open;
    }
    this.hideFrom(this.layout.length);
  }
}

/** A butterfly seen from the front, in units of its size; parts: left and right wings, opening sideways. */
function drawButterfly(f: Flier, c: Colours): void {
  f.parts.forEach((w, k) => {
    const side = k === 0 ? -1 : 1;
    f.root.setChildIndex(w, k);
    w.ellipse(side * 0.55, -0.2, 0.6, 0.62).fill({ color: c.main, alpha: 0.88 });
    w.ellipse(side * 0.42, 0.45, 0.42, 0.4).fill({ color: c.main, alpha: 0.8 });
    w.circle(side * 0.62, -0.28, 0.2).fill({ color: c.light, alpha: 0.9 });
  });
  const g = f.body;
  g.moveTo(0, -0.6)
    .lineTo(0, 0.7)
    .stroke({ color: 0x4a3f38, width: 1.4 / 8, cap: 'round' });
  g.moveTo(0, -0.6).quadraticCurveTo(0.2, -1.0, 0.4, -1.1).stroke({ color: 0x4a3f38, width: 0.06 });
}
