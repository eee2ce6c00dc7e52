import { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { patchGrowMs, dustLayout, type DustLayout, type Mote, type DustPatch, type Puff } from './dustLayout';
import { ellipsePolygon, tau } from './groundScheme';
import { GroundView, type GroundFrame } from './GroundView';
import { ItemPages } from './ItemPages';

const tones = [0xcdb996, 0xdccdb0, 0xc0a583, 0xc8bba6];
const wetColour = 0x8a7357;

/** A puff drawn once round its own place, grown by its scale. */
interface PuffNode {
  readonly puff: Puff;
  readonly node: Graphics;
  /** The moisture at the puff. */
  readonly m: number;
}

/** A mote drawn once round its own place. */
interface MoteNode {
  readonly mote: Mote;
  readonly node: Graphics;
  readonly m: number;
}

export class DustView extends GroundView<DustLayout> {
  private puffNodes: PuffNode[] = [];
  private moteNodes: MoteNode[] = [];
  /** Patches in pages of 6: a page is redrawn only while its patches grow, and then held. */
  private readonly pages = new ItemPages<DustPatch>(6);

  constructor(stroke: Stroke) {
    super(stroke, dustLayout);
    this.addItemPages(this.pages);
    // Puffs rise and fade within a second or two: they move every frame.
    this.liveStepMs = 16;
  }

  protected drawStill({ e }: GroundFrame): void {
    this.pages.draw(
      this.layout.patches,
      e,
      `${this.environmentVersion}`,
      (p) => p.born + patchGrowMs,
      (g, page, first) => this.drawPatches(g, page, first, e),
    );
  }

  private drawPatches(g: Graphics, patches: readonly DustPatch[], first: number, e: number): void {
    const { marks } = this.layout;
    patches.forEach((p, at) => {
      const i = first + at;
      if (e < p.born) return;
      const k = clamp((e - p.born) / patchGrowMs);
      const w = this.wet(p.x, p.y);
      const c = mixColour(tones[p.tone]!, wetColour, 0.5 * w);
      const layers: readonly [number, number, number][] = [
        [1.3, c, 0.3],
        [1, c, 0.55],
        [0.66, mixColour(c, 0xfff4de, 0.18), 0.7],
      ];
      for (const [f, colour, alpha] of layers) {
        g.poly(ellipsePolygon(p.x, p.y, p.rx * f * k, p.ry * f * k, p.angle, 14), true).fill({ color: colour, alpha: alpha * p.alpha });
      }
      const d = 1 + (i % 3);
      const cos = Math.cos(p.angle);
      const sin = Math.sin(p.angle);
      for (let j = i % d; j < marks.length; j += d + 1) {
        const m = marks[j]!;
        const lx = m.x * p.rx * k;
        const ly = m.y * p.ry * k;
        const mark = m.tone % 2 === 1 ? mixColour(c, 0xffffff, 0.5) : mixColour(c, wetColour, 0.5);
        g.circle(p.x + lx * cos - ly * sin, p.y + lx * sin + ly * cos, m.radius * k).fill({ color: mark, alpha: 0.3 + 0.3 * p.alpha });
      }
    });
  }

  protected override drawLive({ e, s, reduced, world }: GroundFrame): void {
    const g = this.live;
    const { puffs, motes } = this.layout;
    const still = { x: 0, y: 0 };
    for (const p of puffs) {
      const k = reduced ? 0.45 : (e - p.born) / p.life;
      if (!(k > 0 && k < 1)) continue;
      const a = 1 - (1 - k) ** 2.2;
      const m = this.wet(p.x, p.y);
      const alpha = (1 - k) ** 1.4 * clamp(7 * k) * 0.26 * (1 - 0.65 * m);
      const wind = reduced || !this.env ? still : this.env.wind(p.x, p.y, world);
      const x = p.x + p.drift * a + 55 * a * wind.x;
      const y = p.y - p.rise * a + 35 * a * wind.y;
      const r = p.radius * (1 + 1.7 * k);
      const tone = tones[p.tone]!;
      g.circle(x, y, 1.35 * r).fill({ color: tone, alpha: alpha / 2 });
      g.circle(x, y, r).fill({ color: mixColour(tone, 0xfff2da, 0.2), alpha });
      g.circle(x - r / 4, y - r / 4, 0.5 * r).fill({ color: 0xfff6e6, alpha: 0.6 * alpha });
    }
    for (const mote of motes) {
      if (e < mote.born) continue;
      const c = reduced ? mote.phase / tau : (((s * mote.pace + mote.phase / tau) % 1) + 1) % 1;
      const bright = Math.sin(Math.PI * c);
      const m = this.wet(mote.x, mote.y);
      const wind = reduced || !this.env ? still : this.env.wind(mote.x, mote.y, world);
      const x = mote.x + 0.18 * mote.reach * Math.sin(6 * c + mote.phase) + 65 * c * wind.x * (1 - m);
      const y = mote.y - c * mote.reach + 35 * c * wind.y * (1 - m) - 8 * Math.hypot(wind.x, wind.y) * (1 - m);
      g.circle(x, y, 2.6 * mote.radius).fill({ color: tones[mote.tone]!, alpha: 0.12 * bright });
      g.circle(x, y, mote.radius).fill({ color: 0xfff3dc, alpha: (reduced ? 0.45 : 0.7) * bright });
    }
  }

  /** The puffs still rising once the film has settled and every mote, drawn once; they move, grow and fade by their transforms and alphas. */
  protected override buildTouches(): boolean {
    this.puffNodes = [];
    for (const puff of this.layout.puffs) {
      if (puff.born + puff.life <= this.settlesAt()) continue;
      const node = new Graphics();
      const r = puff.radius;
      const tone = tones[puff.tone]!;
      node.circle(0, 0, 1.35 * r).fill({ color: tone, alpha: 0.5 });
      node.circle(0, 0, r).fill({ color: mixColour(tone, 0xfff2da, 0.2), alpha: 1 });
      node.circle(-r / 4, -r / 4, 0.5 * r).fill({ color: 0xfff6e6, alpha: 0.6 });
      this.touches.addChild(node);
      this.puffNodes.push({ puff, node, m: this.wet(puff.x, puff.y) });
    }
    this.moteNodes = this.layout.motes.map((mote) => {
      const node = new Graphics();
      node.circle(0, 0, 2.6 * mote.radius).fill({ color: tones[mote.tone]!, alpha: 0.12 });
      node.circle(0, 0, mote.radius).fill({ color: 0xfff3dc, alpha: 0.7 });
      this.touches.addChild(node);
      return { mote, node, m: this.wet(mote.x, mote.y) };
    });
    return true;
  }

  protected override moveTouches({ e, s, world }: GroundFrame): void {
    const env = this.env;
    for (const { puff: p, node, m } of this.puffNodes) {
      const k = (e - p.born) / p.life;
      node.visible = k > 0 && k < 1;
      if (!node.visible) continue;
      const a = 1 - (1 - k) ** 2.2;
      const wind = env?.wind(p.x, p.y, world);
      node.position.set(p.x + p.drift * a + 55 * a * (wind?.x ?? 0), p.y - p.rise * a + 35 * a * (wind?.y ?? 0));
      node.scale.set(1 + 1.7 * k);
      node.alpha = (1 - k) ** 1.4 * clamp(7 * k) * 0.26 * (1 - 0.65 * m);
    }
    for (const { mote, node, m } of this.moteNodes) {
      node.visible = e >= mote.born;
      if (!node.visible) continue;
      const c = (((s * mote.pace + mote.phase / tau) % 1) + 1) % 1;
      const wind = env?.wind(mote.x, mote.y, world);
      const wx = wind?.x ?? 0;
      const wy = wind?.y ?? 0;
      node.position.set(
        mote.x + 0.18 * mote.reach * Math.sin(6 * c + mote.phase) + 65 * c * wx * (1 - m),
        mote.y - c * mote.reach + 35 * c * wy * (1 - m) - 8 * Math.hypot(wx, wy) * (1 - m),
      );
      node.alpha = Math.sin(Math.PI * c);
    }
  }
}
