import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { CreationLayout } from '../drawing/CreationLayout';
import { joinMovingParts, type MovingPartsHandle } from '../drawing/MovingParts';
import type { MovingPart } from '../drawing/movingPart';
import type { CreationView } from '../contract/CreationView';
import { easeOutBack, smoothstep } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { lobeGrowMs, malachiteLayout, type MalachiteLobe, type MalachiteMass } from './malachiteLayout';
import { latestOf, mineralReach, showIfDrawn, tau } from './mineralScheme';
import { PartShapes } from './sparkleParts';

const palettes = [
  { dark: 0x0b4a30, light: 0x3cb27a, pale: 0x9ae8c0 },
  { dark: 0x0e5638, light: 0x4cc48a, pale: 0xb0f0cc },
  { dark: 0x093e2c, light: 0x2f9c6c, pale: 0x86dcb4 },
];
/** While growing the masses are redrawn at most this often, ms. */
export const growStepMs = 16;
/** The grown bands flow at this many frames a world second. */
export const flowFramesPerS = 14;
/** How far the world clock may run from the stroke clock before the batched bands are set again, s. */
const clockSlackS = 0.05;

/**
 * Lobed green masses whose colour bands flow. The one Graphics is redrawn
 * only when its key changes: 16 ms steps of the stroke clock while growing,
 * 14 steps a second of the world clock afterwards (still while the world is
 * paused), and once under reduced motion. Once grown, where the view sits
 * plainly in its layer, the masses are handed to the layer's batch instead:
 * each band a dark ring under a light one whose alpha follows the flow, so
 * nothing is redrawn per frame.
 */
export class MalachiteView implements CreationView {
  readonly container = new Container({ isRenderGroup: true });
  readonly reach = mineralReach;
  private readonly body = new Graphics();
  private readonly layouts = new CreationLayout(malachiteLayout);
  masses: readonly MalachiteMass[] = [];
  reduced: boolean | undefined;
  /** The key of the picture drawn; -1 when forgotten, -2 while the batch draws the masses. */
  drawn = -1;
  private lobes: { mass: MalachiteMass; lobe: MalachiteLobe }[] = [];
  private parts: MovingPartsHandle | undefined;
  /** World time minus the stroke's seconds when the bands joined the batch, s. */
  private clockOffset = 0;
  /** The batch refused the masses (a filter, a mask or a move above the view): drawn here until the stroke or the setting changes. */
  private refused = false;
  private readonly shapes = new PartShapes();

  constructor(private readonly stroke: Stroke) {
    this.container.addChild(this.body);
  }

  get pointCount(): number {
    return this.layouts.pointCount;
  }

  update(strokeTime: number, worldTime: number, reducedMotion: boolean): void {
    const { layout, changed } = this.layouts.current(this.stroke);
    if (changed) {
      this.leaveBatch();
      this.refused = false;
      this.masses = layout;
      this.lobes = layout.flatMap((mass) => mass.lobes.map((lobe) => ({ mass, lobe }))).sort((a, b) => a.mass.y + a.lobe.dy - (b.mass.y + b.lobe.dy));
      this.drawn = -1;
    }
    if (reducedMotion !== this.reduced) {
      this.leaveBatch();
      this.refused = false;
      this.reduced = reducedMotion;
      this.drawn = -1;
    }
    const elapsed = strokeTime - this.stroke.startedAt;
    const growing = !reducedMotion && elapsed < latestOf(layout, (m) => m.bornAt) + lobeGrowMs + 40;
    const a = elapsed / 1000;
    if (this.parts) {
      if (Math.abs(worldTime - a - this.clockOffset) <= clockSlackS && this.parts.tick(a)) return;
      this.refused = !this.parts.tick(a);
      this.leaveBatch();
    }
    if (!growing && !reducedMotion && !this.refused) {
      this.clockOffset = worldTime - a;
      this.parts = joinMovingParts(this.container, this.settledParts(), a);
      this.shapes.free();
      if (this.parts) {
        this.body.clear();
        this.body.visible = false;
        this.drawn = -2;
        return;
      }
      this.refused = true;
    }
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

  /** Every lobe as parts, in drawing order; the flow runs on the world clock, the stroke's seconds plus the offset. */
  private settledParts(): MovingPart[] {
    const parts: MovingPart[] = [];
    const ellipse = (x: number, y: number, rx: number, ry: number, colour: number, alpha: number, motion?: MovingPart['motion']) =>
      parts.push(this.shapes.traced(x, y, (c) => c.ellipse(0, 0, rx, ry).fill({ color: colour }), alpha, motion));
    for (const { mass, lobe } of this.lobes) {
      const c = palettes[mass.tone]!;
      const x = mass.x + lobe.dx;
      const y = mass.y + lobe.dy;
      const { rx, ry } = lobe;
      ellipse(x + 0.1 * rx, y + 0.85 * ry, 0.95 * rx, 0.3 * ry, 0x052a1c, 0.22);
      for (let j = 0; j < 9; j += 1) {
        const l = j / 9;
        const cx = x - 0.06 * rx * l;
        const cy = y - 0.05 * ry * l;
        const wave = { rate: tau * mass.flow, phase: tau * (l * mass.bands + mass.phase + this.clockOffset * mass.flow) };
        ellipse(cx, cy, rx * (1 - l), ry * (1 - l), c.dark, 1);
        ellipse(cx, cy, rx * (1 - l), ry * (1 - l), c.light, 1, { wave, alphaBase: 0.5, alphaGain: 0.5 });
        // Outlined where the band is lightest: u > 0.86, the wave above 0.72.
        parts.push({
          shape: { kind: 'ring', rx: rx * (1 - l), ry: ry * (1 - l), width: 0.5, colour: c.pale, alpha: 1 },
          x: cx,
          y: cy,
          alpha: 0.5,
          motion: { wave: { ...wave, cutoff: 0.72 } },
        });
      }
      parts.push({ shape: { kind: 'ring', rx, ry, width: 1, colour: 0x052a1c, alpha: 1 }, x, y, alpha: 0.8 });
      ellipse(x - 0.3 * rx, y - 0.42 * ry, 0.3 * rx, 0.14 * ry, 0xffffff, 0.4);
      const r = Math.max(0.7, 0.06 * rx);
      ellipse(x - 0.42 * rx, y - 0.5 * ry, r, r, 0xffffff, 0.7);
    }
    return parts;
  }

  /** Whether the masses are drawn by the layer's batch. */
  get batched(): boolean {
    return this.parts !== undefined;
  }

  private leaveBatch(): void {
    this.parts?.leave();
    this.parts = undefined;
    this.body.visible = true;
    if (this.drawn === -2) this.drawn = -1;
  }

  resting(): boolean {
    return this.reduced === true && this.drawn === 0;
  }

  destroy(): void {
    this.leaveBatch();
    this.shapes.free();
    this.container.destroy({ children: true });
  }
}
