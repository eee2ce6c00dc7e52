import { Graphics, type Sprite } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutBack, easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { DiscGroup } from './DiscGroup';
import { hueColour, latestOf, tau } from './mineralScheme';
import { ageAt, MineralView, type MineralFrame } from './MineralView';
import { noduleGrowMs, opalLayout, type OpalLayout, type OpalNodule, type OpalPatch, type SeamPoint } from './opalLayout';

/** A point of a nodule's turned frame on the screen. */
const turned = (n: OpalNodule, u: number, v: number) => [n.x + u * Math.cos(n.turn) - v * Math.sin(n.turn), n.y + u * Math.sin(n.turn) + v * Math.cos(n.turn)] as const;

/** A turned ellipse as a polygon. */
function ellipseIn(n: OpalNodule, cx: number, cy: number, rx: number, ry: number): number[] {
  const out: number[] = [];
  for (let j = 0; j < 20; j += 1) {
    const a = (tau * j) / 20;
    out.push(...turned(n, cx + Math.cos(a) * rx, cy + Math.sin(a) * ry));
  }
  return out;
}

/** Where a patch sits at stroke seconds s (still under reduced motion). */
function patchAt(n: OpalNodule, p: OpalPatch, s: number, reduced: boolean) {
  const u = reduced ? p.across : p.across + 0.1 * Math.sin(0.35 * s + p.phase);
  const v = reduced ? p.along : p.along + 0.1 * Math.cos(0.3 * s + 1.3 * p.phase);
  return turned(n, u * n.rx, v * n.ry);
}

const whiter = (v: number) => Math.round(v + (255 - v) * 0.25);

/** mixColour(c, white, 0.25), worked out without making anything, as it is every frame. */
function quarterWhiter(c: number): number {
  return (whiter((c >> 16) & 0xff) << 16) | (whiter((c >> 8) & 0xff) << 8) | whiter(c & 0xff);
}

/** A settled pin of light: a white disc round (0, 0), placed, grown and tinted every frame. */
interface SettledLight {
  readonly n: OpalNodule;
  readonly p: OpalPatch;
  readonly outer: Graphics;
}

/** A settled patch of fire: two white discs and a whitened core round (0, 0), placed and tinted every frame. */
interface SettledPatch {
  readonly n: OpalNodule;
  readonly p: OpalPatch;
  readonly discs: DiscGroup;
  readonly outer: Sprite;
  readonly inner: Sprite;
  readonly core: Sprite;
}

/** Milky and black opal nodules on a dark seam, their colour patches drifting and pins of light flashing. */
export class OpalView extends MineralView<OpalLayout> {
  private readonly rock = this.layer(false);
  private readonly stones = this.layer(false);
  private readonly fire = this.layer(true);
  private readonly pins = this.layer(true, true);

  private settled: { patches: SettledPatch[]; pins: SettledLight[]; source: OpalLayout } | undefined;

  constructor(stroke: Stroke) {
    super(stroke, opalLayout);
  }

  private buildSettled(): { patches: SettledPatch[]; pins: SettledLight[]; source: OpalLayout } {
    const patches: SettledPatch[] = [];
    const pins: SettledLight[] = [];
    for (const n of this.layout.nodules) {
      for (const p of n.patches) {
        const r = p.size * Math.min(n.rx, n.ry) * 1.25;
        const discs = new DiscGroup();
        this.showOver(this.fire, discs.node);
        const outer = discs.disc(0, 0, r, r, 0xffffff, n.dark ? 0.38 : 0.34);
        const inner = discs.disc(0, 0, 0.7 * r, 0.7 * r, 0xffffff, n.dark ? 0.38 : 0.32);
        const core = discs.disc(0, 0, 0.4 * r, 0.4 * r, 0xffffff, 0.4);
        patches.push({ n, p, discs, outer, inner, core });
      }
      for (const p of n.sparks) {
        // A pin of radius 1, grown to 1.1 + e by its scale.
        const outer = new Graphics().circle(0, 0, 1).fill({ color: 0xffffff, alpha: 0.85 });
        this.showOver(this.pins, outer);
        pins.push({ n, p, outer });
      }
    }
    return { patches, pins, source: this.layout };
  }

  protected override moveSettled(elapsed: number): boolean {
    if (this.settled?.source !== this.layout) {
      this.hideSettled();
      this.settled = this.buildSettled();
    }
    for (const { n, p, discs, outer, inner, core } of this.settled.patches) {
      const s = (elapsed - n.bornAt) / 1000;
      const u = (p.across + 0.1 * Math.sin(0.35 * s + p.phase)) * n.rx;
      const v = (p.along + 0.1 * Math.cos(0.3 * s + 1.3 * p.phase)) * n.ry;
      const x = n.x + u * Math.cos(n.turn) - v * Math.sin(n.turn);
      const y = n.y + u * Math.sin(n.turn) + v * Math.cos(n.turn);
      const c = hueColour(p.hue + s * p.drift, n.dark ? 0.9 : 0.78);
      discs.node.position.set(x, y);
      outer.tint = c;
      inner.tint = c;
      core.tint = quarterWhiter(c);
    }
    for (const { n, p, outer } of this.settled.pins) {
      const s = (elapsed - n.bornAt) / 1000;
      const e = Math.max(0, Math.sin(1.3 * s + 3 * p.phase)) ** 6;
      outer.visible = e >= 0.08;
      if (!outer.visible) continue;
      const u = (p.across + 0.1 * Math.sin(0.35 * s + p.phase)) * n.rx;
      const v = (p.along + 0.1 * Math.cos(0.3 * s + 1.3 * p.phase)) * n.ry;
      outer.position.set(n.x + u * Math.cos(n.turn) - v * Math.sin(n.turn), n.y + u * Math.sin(n.turn) + v * Math.cos(n.turn));
      outer.scale.set(1.1 + e);
      outer.alpha = e;
      outer.tint = hueColour(p.hue + 0.05 * s, 0.5);
    }
    return true;
  }

  protected override hideSettled(): void {
    if (!this.settled) return;
    for (const { discs } of this.settled.patches) discs.destroy();
    for (const { outer } of this.settled.pins) outer.destroy();
    this.settled = undefined;
  }

  override destroy(): void {
    this.hideSettled();
    super.destroy();
  }

  get made(): OpalLayout {
    return this.layout;
  }

  protected settlesAt(): number {
    const seam = this.layout.seam;
    // The seam is revealed with the body, so the body keeps growing until its last point shows.
    return Math.max(latestOf(this.layout.nodules, (n) => n.bornAt) + noduleGrowMs + 40, (seam[seam.length - 1]?.time ?? 0) + 1);
  }

  protected drawBody(frame: MineralFrame): void {
    const seam = this.layout.seam;
    const shown: SeamPoint[] = frame.reduced ? [...seam] : seam.filter((p) => p.time <= frame.elapsed);
    if (shown.length >= 2) {
      const trace = (colour: number, width: number, alpha: number) => {
        this.rock.moveTo(shown[0]!.x, shown[0]!.y);
        for (const p of shown.slice(1)) this.rock.lineTo(p.x, p.y);
        this.rock.stroke({ color: colour, width, alpha, cap: 'round', join: 'round' });
      };
      trace(0x2a1f1b, 15, 0.9);
      trace(0x4a362c, 11, 1);
      trace(0x6a4e3e, 3, 0.55);
    }
    const g = this.stones;
    for (const n of this.layout.nodules) {
      const age = ageAt(frame, n.bornAt);
      if (age === undefined) continue;
      const q = clamp(easeOutBack(clamp(age / noduleGrowMs)), 0, 1.1);
      const outline: number[] = [];
      for (let j = 0; j < 20; j += 1) {
        const a = (tau * j) / 20;
        const f = 1 + 0.05 * Math.sin(3 * a + n.phase) + 0.03 * Math.sin(5 * a + 2 * n.phase);
        outline.push(...turned(n, Math.cos(a) * n.rx * q * f, Math.sin(a) * n.ry * q * f));
      }
      g.poly(outline, true)
        .fill({ color: n.dark ? 0x232c4a : 0xe9eef5 })
        .stroke({ color: n.dark ? 0x141a2e : 0x9aa7b8, width: 1, alpha: 0.85 });
      g.poly(ellipseIn(n, -0.15 * n.rx * q, -0.2 * n.ry * q, 0.7 * n.rx * q, 0.62 * n.ry * q), true).fill({ color: n.dark ? 0x394468 : 0xffffff, alpha: 0.5 });
      g.poly(ellipseIn(n, -0.42 * n.rx * q, -0.5 * n.ry * q, 0.22 * n.rx * q, 0.12 * n.ry * q), true).fill({ color: 0xffffff, alpha: 0.8 });
    }
  }

  protected drawSparkle(frame: MineralFrame): void {
    for (const n of this.layout.nodules) {
      const age = ageAt(frame, n.bornAt);
      if (age === undefined) continue;
      if (!frame.reduced && easeOutCubic(clamp(age / noduleGrowMs)) < 0.7) continue;
      const s = frame.reduced ? 0 : age / 1000;
      for (const p of n.patches) {
        const [x, y] = patchAt(n, p, s, frame.reduced);
        const c = hueColour(p.hue + s * p.drift, n.dark ? 0.9 : 0.78);
        const r = p.size * Math.min(n.rx, n.ry) * 1.25;
        this.fire.circle(x, y, r).fill({ color: c, alpha: n.dark ? 0.38 : 0.34 });
        this.fire.circle(x, y, 0.7 * r).fill({ color: c, alpha: n.dark ? 0.38 : 0.32 });
        this.fire.circle(x, y, 0.4 * r).fill({ color: mixColour(c, 0xffffff, 0.25), alpha: 0.4 });
      }
      if (frame.reduced) continue;
      for (const p of n.sparks) {
        const e = Math.max(0, Math.sin(1.3 * s + 3 * p.phase)) ** 6;
        if (e < 0.08) continue;
        const [x, y] = patchAt(n, p, s, false);
        this.pins.circle(x, y, 1.1 + e).fill({ color: hueColour(p.hue + 0.05 * s, 0.5), alpha: 0.85 * e });
      }
    }
  }
}
