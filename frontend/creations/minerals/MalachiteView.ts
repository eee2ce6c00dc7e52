import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { CreationLayout } from '../contract/CreationLayout';
import type { CreationView } from '../contract/CreationView';
import { easeOutBack, smoothstep } from '../contract/easing';
import { mixColour } from '../contract/mixColour';
import { lobeGrowMs, malachiteLayout, type MalachiteLobe, type MalachiteMass } from './malachiteLayout';
import { latestOf, mineralReach, showIfDrawn, tau } from './mineralScheme';

const palettes = [
  { dark: 0x0b4a30, light: 0x3cb27a, pale: 0x9ae8c0 },
  { dark: 0x0e5638, light: 0x4cc48a, pale: 0xb0f0cc },
  { dark: 0x093e2c, light: 0x2f9c6c, pale: 0x86dcb4 },
];
/** While growing the masses are redrawn at most this often, ms. */
export const growStepMs = 16;
/** The grown bands flow at this many frames a world second. */
export const flowFramesPerS = 14;

/**
 * Lobed green masses whose colour bands flow. The one Graphics is redrawn
 * only when its key changes: 16 ms steps of the stroke clock while growing,
 * 14 steps a second of the world clock afterwards (still while the world is
 * paused), and once under reduced motion.
 */
export class MalachiteView implements CreationView {
  readonly container = new Container({ isRenderGroup: true });
  readonly reach = mineralReach;
  private readonly body = new Graphics();
  private readonly layouts = new CreationLayout(malachiteLayout);
  masses: readonly MalachiteMass[] = [];
  reduced: boolean | undefined;
  /** The key of the picture drawn; -1 when forgotten. */
  drawn = -1;
  private lobes: { mass: MalachiteMass; lobe: MalachiteLobe }[] = [];

  constructor(private readonly stroke: Stroke) {
    this.container.addChild(this.body);
  }

  get pointCount(): number {
    return this.layouts.pointCount;
  }

  update(strokeTime: number, worldTime: number, reducedMotion: boolean): void {
    const { layout, changed } = this.layouts.current(this.stroke);
    if (changed) {
      this.masses = layout;
      this.lobes = layout.flatMap((mass) => mass.lobes.map((lobe) => ({ mass, lobe }))).sort((a, b) => a.mass.y + a.lobe.dy - (b.mass.y + b.lobe.dy));
      this.drawn = -1;
    }
    if (reducedMotion !== this.reduced) {
      this.reduced = reducedMotion;
      this.drawn = -1;
    }
    const elapsed = strokeTime - this.stroke.startedAt;
    const growing = !reducedMotion && elapsed < latestOf(layout, (m) => m.bornAt) + lobeGrowMs + 40;
    const key = growing ? Math.floor(elapsed / growStepMs) : reducedMotion ? 0 : Math.floor(worldTime * flowFramesPerS);
    if (key === this.drawn) return;
    this.drawn = key;
    this.body.clear();
    this.draw(elapsed, reducedMotion ? 0 : worldTime, reducedMotion);
    showIfDrawn(this.body);
  }

  private draw(elapsed: number, worldTime: number, reduced: boolean): void {
    const g = this.body;
    for (const { mass, lobe } of this.lobes) {
      const age = elapsed - mass.bornAt;
      if (!reduced && age < 0) continue;
      const k = reduced ? 1 : clamp(age / lobeGrowMs);
      const q = clamp(easeOutBack(k), 0, 1.1);
      const c = palettes[mass.tone]!;
      const x = mass.x + lobe.dx;
      const y = mass.y + lobe.dy;
      const { rx, ry } = lobe;
      g.ellipse(x + 0.1 * rx, y + 0.85 * ry, 0.95 * rx * q, 0.3 * ry * q).fill({ color: 0x052a1c, alpha: 0.22 * k });
      for (let j = 0; j < 9; j += 1) {
        const l = j / 9;
        const u = 0.5 + 0.5 * Math.sin(tau * (l * mass.bands + mass.phase + worldTime * mass.flow));
        g.ellipse(x - 0.06 * rx * l, y - 0.05 * ry * l, rx * (1 - l) * q, ry * (1 - l) * q).fill({ color: mixColour(c.dark, c.light, smoothstep(u)) });
        if (u > 0.86) g.stroke({ color: c.pale, width: 0.5, alpha: 0.5 });
      }
      g.ellipse(x, y, rx * q, ry * q).stroke({ color: 0x052a1c, width: 1, alpha: 0.8 });
      g.ellipse(x - 0.3 * rx, y - 0.42 * ry, 0.3 * rx * q, 0.14 * ry * q).fill({ color: 0xffffff, alpha: 0.4 });
      g.circle(x - 0.42 * rx, y - 0.5 * ry, Math.max(0.7, 0.06 * rx)).fill({ color: 0xffffff, alpha: 0.7 });
    }
  }

  resting(): boolean {
    return this.reduced === true && this.drawn === 0;
  }

  destroy(): void {
    this.container.destroy({ children: true });
  }
}
