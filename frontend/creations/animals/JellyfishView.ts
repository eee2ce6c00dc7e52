import type { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { AnimalFrame } from './AnimalView';
import { FlierView, type Flier } from './FlierView';
import { jellyfishLayout, jellyPulse, type Jellyfish } from './jellyfishLayout';
import { approach, ownClock } from './motion';
import { sampleAt } from '../../model/pointAtDistance';

const palettes = [
  { body: 0xf0b3de, rim: 0xb872a8, glow: 0xffd2f0 },
  { body: 0x9fe0ea, rim: 0x4f9fb4, glow: 0xc8f6ff },
  { body: 0xf6e19a, rim: 0xc49a45, glow: 0xfff0b8 },
  { body: 0xc4b3f0, rim: 0x7c68c0, glow: 0xe6dcff },
];
type Palette = (typeof palettes)[number];
const pulse = { squeeze: 0, lift: 0 };

export class JellyfishView extends FlierView<Jellyfish[]> {
  constructor(stroke: Stroke) {
    super(stroke, jellyfishLayout);
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const { reduced, dt } = frame;
    for (let i = 0; i < this.layout.length; i += 1) {
      const jelly = this.layout[i]!;
      const f = this.flier(i, 3);
      const age = frame.elapsed - jelly.bornAt;
      const presence = this.presence(age, 800);
      if (!this.show(f, presence)) continue;
      if (this.stale(f, 20 * jelly.hue + jelly.tentacles)) drawJelly(f, palettes[jelly.hue]!, jelly);
      const s = ownClock(age, reduced);
      if (reduced) [pulse.squeeze, pulse.lift] = [0.2, 0];
      else jellyPulse(jelly, s, pulse);
      const along = reduced ? jelly.home : Math.max(0, jelly.home + jelly.roam * Math.sin(0.08 * s + jelly.phase));
      const p = sampleAt(this.stroke, along, this.here);
      const x = p.x + (reduced ? 0 : 0.6 * jelly.size * Math.sin(0.31 * s + jelly.phase));
      const y = p.y - 8 * presence - 1.5 * jelly.size * pulse.lift + (reduced ? 0 : jelly.bob * Math.sin(0.17 * s + jelly.phase));
      const vx = dt > 0 ? (x - (f.state.x ?? x)) / dt : 0;
      f.state.x = x;
      f.state.sway = reduced ? 0 : approach(f.state.sway ?? 0, clamp(-vx / 60, -1, 1), 2, dt);
      const m = this.moisture(x, y);
      f.root.position.set(x, y);
      f.root.scale.set(jelly.size * (0.55 + 0.45 * presence) * (1 + 0.2 * m));
      const [glow, tentacles, bell] = f.parts as [Graphics, Graphics, Graphics];
      glow.alpha = clamp((0.7 + 0.9 * m + 0.3 * pulse.squeeze) / 1.9);
      bell.scale.set((1.2 - 0.3 * pulse.squeeze) / 1.2, (0.78 + 0.26 * pulse.squeeze) / 0.78);
      tentacles.skew.x = -0.5 * f.state.sway + (reduced ? 0 : 0.12 * Math.sin(jelly.trail * s + jelly.phase));
      tentacles.scale.y = 1 - 0.15 * pulse.squeeze;
    }
    this.hideFrom(this.layout.length);
  }
}

/** A jellyfish in units of its size, the bell's rim at the origin; parts: glow, tentacles, bell. */
function drawJelly(f: Flier, c: Palette, jelly: Jellyfish): void {
  const [glow, tentacles, bell] = f.parts as [Graphics, Graphics, Graphics];
  f.root.setChildIndex(glow, 0);
  f.root.setChildIndex(tentacles, 1);
  for (let k = 3; k >= 1; k -= 1) glow.circle(0, -0.4, 0.9 + 0.5 * k).fill({ color: c.glow, alpha: 0.12 });
  for (let k = 0; k < jelly.tentacles; k += 1) {
    const x = -0.9 + (1.8 * (k + 0.5)) / jelly.tentacles;
    tentacles.moveTo(x, 0);
    for (let j = 1; j <= 6; j += 1) tentacles.lineTo(x + 0.15 * Math.sin(j * 1.3 + k), j * 0.45 * (jelly.trail / 2.8));
    tentacles.stroke({ color: c.rim, width: 0.08, alpha: 0.5 });
  }
  for (const x of [-0.3, 0, 0.3]) {
    tentacles.moveTo(x, 0);
    for (let j = 1; j <= 4; j += 1) tentacles.lineTo(x + 0.18 * Math.sin(j * 2 + x * 5) * (j % 2 ? 1 : -1), j * 0.35);
    tentacles.stroke({ color: c.body, width: 0.22, alpha: 0.55 });
  }
  bell.moveTo(-1.2, 0).bezierCurveTo(-1.2, -1.05, 1.2, -1.05, 1.2, 0).quadraticCurveTo(0, 0.28, -1.2, 0).closePath().fill({ color: c.body, alpha: 0.85 });
  bell.moveTo(-1.2, 0).quadraticCurveTo(0, 0.28, 1.2, 0).stroke({ color: c.rim, width: 0.1 });
  for (const [x, y] of [
    [-0.45, -0.4],
    [0.1, -0.55],
    [0.5, -0.3],
  ] as const)
    bell.circle(x, y, 0.1).fill({ color: c.glow });
}
