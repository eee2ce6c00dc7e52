import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutBack, easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { GroundView, type GroundFrame } from './GroundView';
import { mushroomsLayout, type Mushroom, type MushroomsLayout } from './mushroomsLayout';

/** (cap, light, dark, stem) by kind. */
const colours = [
  [0xd2503c, 0xea7a60, 0xa73a2e, 0xf3e8d4],
  [0xa6764a, 0xc79868, 0x7e5535, 0xeadcb9],
  [0x9aa8e0, 0xc3cdf2, 0x7482c2, 0xeceaf6],
  [0xe8b04a, 0xf6cf7c, 0xc0862c, 0xedc267],
  [0xf0a8be, 0xf8cfdb, 0xcb7f99, 0xf7e7ea],
] as const;
/** Spores rise for this long once a period, s. */
const puffS = 3;

/** A mushroom's shape at elapsed e ms on ground of wetness w: height, cap radius and cap height px. */
export function mushroomGrowth(m: Mushroom, e: number, w: number): { n: number; height: number; capRadius: number; capHeight: number } {
  const n = clamp((e - m.born) / m.grow);
  const open = easeOutCubic(clamp((n - 0.2) / 0.8));
  const wobble = 1 + 0.05 * Math.sin(22 * n) * (1 - n);
  return {
    n,
    height: m.height * easeOutBack(n) * (1 + 0.1 * w),
    capRadius: m.capRadius * (0.32 + 0.68 * open) * wobble * (1 + 0.06 * w),
    capHeight: m.capHeight * (0.45 + 0.55 * open) * wobble,
  };
}

export class MushroomsView extends GroundView<MushroomsLayout> {
  private puffs: { m: Mushroom; node: Container; dots: Graphics[]; top: { x: number; y: number } }[] = [];

  constructor(stroke: Stroke) {
    super(stroke, mushroomsLayout);
  }

  protected drawStill({ e }: GroundFrame): void {
    const g = this.still;
    for (const m of this.layout.mushrooms) {
      if (e < m.born) continue;
      const w = this.wet(m.x, m.y);
      const { n, height, capRadius: cr, capHeight: ch } = mushroomGrowth(m, e, w);
      const [capBase, light, dark, stemColour] = colours[m.kind]!;
      const cap = mixColour(capBase, 0x4a3a30, 0.15 * w);
      const topX = m.x + Math.sin(m.lean) * height;
      const topY = m.y - Math.cos(m.lean) * height;
      g.ellipse(m.x + 0.15 * m.capRadius, m.y + 1, 0.9 * m.capRadius, 0.25 * m.capRadius).fill({ color: 0x3a3028, alpha: 0.22 * Math.min(1, 3 * n) });
      const foot = m.stem * (m.kind === 1 ? 1.2 : 1.1);
      const top = m.stem * (m.kind === 3 ? 2.6 : m.kind === 1 ? 0.75 : 0.9);
      const stem: number[] = [];
      for (let k = 0; k <= 6; k += 1) {
        const u = k / 6;
        const half = m.kind === 1 ? foot + (top - foot) * Math.sin((u * Math.PI) / 2) : m.kind === 3 ? foot + (top - foot) * u ** 3 : foot + (top - foot) * u;
        stem.push(m.x + (topX - m.x) * u - half, m.y + (topY - m.y) * u);
      }
      for (let k = 6; k >= 0; k -= 1) {
        const u = k / 6;
        const half = m.kind === 1 ? foot + (top - foot) * Math.sin((u * Math.PI) / 2) : m.kind === 3 ? foot + (top - foot) * u ** 3 : foot + (top - foot) * u;
        stem.push(m.x + (topX - m.x) * u + half, m.y + (topY - m.y) * u);
      }
      g.poly(stem, true)
        .fill({ color: stemColour, alpha: 1 })
        .stroke({ color: mixColour(stemColour, 0x000000, 0.25), width: 0.6, alpha: 0.5 });
      if (m.kind === 0 && n >= 0.5) g.ellipse(m.x + (topX - m.x) * 0.7, m.y + (topY - m.y) * 0.7, 1.6 * m.stem, 0.6 * m.stem).fill({ color: 0xfdf6e8, alpha: 1 });
      if (m.kind === 3) {
        g.poly([topX - cr, topY, topX + cr, topY, topX + top, topY + 0.25 * ch], true).fill({ color: mixColour(stemColour, 0x7a5a3a, 0.3), alpha: 0.9 });
        for (let k = 0; k < 5; k += 1) g.moveTo(topX - 0.8 * cr + 0.4 * cr * k, topY + 0.02 * ch).lineTo(topX + (k - 2) * 0.3 * top, topY + 0.22 * ch);
        g.stroke({ color: dark, width: 0.5, alpha: 0.6 });
        const flat: number[] = [];
        for (let k = 0; k <= 12; k += 1) {
          const a = Math.PI + (Math.PI * k) / 12;
          flat.push(topX + Math.cos(a) * cr, topY + Math.sin(a) * ch * 0.35 - (k % 2 === 0 ? 0 : 0.06 * ch));
        }
        for (let k = 12; k >= 0; k -= 1) flat.push(topX + Math.cos(Math.PI + (Math.PI * k) / 12) * cr, topY + (k % 2 === 0 ? 0.06 * ch : 0));
        g.poly(flat, true).fill({ color: cap, alpha: 1 }).stroke({ color: dark, width: 0.7, alpha: 0.6 });
        g.ellipse(topX - 0.2 * cr, topY - 0.2 * ch, 0.4 * cr, 0.06 * ch + 0.5).fill({ color: light, alpha: 0.8 });
        continue;
      }
      g.ellipse(topX, topY, cr * 0.92, 0.22 * ch).fill({ color: mixColour(dark, 0x000000, 0.2), alpha: 0.7 });
      const dome: number[] = [];
      for (let k = 0; k <= 14; k += 1) {
        const a = Math.PI + (Math.PI * k) / 14;
        const bell = m.kind === 2 ? 1 + 0.15 * Math.sin(Math.PI * (k / 14)) : 1;
        dome.push(topX + Math.cos(a) * cr * (m.kind === 2 ? 0.85 + 0.15 * Math.abs(Math.cos(a)) : 1), topY + Math.sin(a) * ch * bell);
      }
      if (m.kind === 2) for (let k = 6; k >= 0; k -= 1) dome.push(topX - cr + (2 * cr * k) / 6, topY + (k % 2 === 0 ? 0.12 * ch : 0.02 * ch));
      g.poly(dome, true).fill({ color: cap, alpha: 1 }).stroke({ color: dark, width: 0.7, alpha: 0.6 });
      g.ellipse(topX - 0.12 * cr, topY - 0.45 * ch, 0.6 * cr, 0.4 * ch).fill({ color: light, alpha: 0.55 });
      g.ellipse(topX - 0.35 * cr, topY - 0.62 * ch, 0.2 * cr, 0.1 * ch + 0.4).fill({ color: 0xffffff, alpha: 0.7 });
      if (m.kind === 4) {
        for (let k = 0; k < 7; k += 1) {
          const a = Math.PI + (Math.PI * (k + 1)) / 8;
          g.moveTo(topX, topY - ch).lineTo(topX + Math.cos(a) * cr * 0.95, topY + Math.sin(a) * ch * 0.2);
        }
        g.stroke({ color: dark, width: 0.4, alpha: 0.5 });
      }
      for (const [sx, sy, sr] of m.spots) g.ellipse(topX + sx * cr * 0.75, topY + sy * ch, sr * cr, sr * cr * 0.7).fill({ color: 0xfff4e6, alpha: 0.95 });
    }
  }

  protected override drawLive({ e, s, reduced }: GroundFrame): void {
    if (reduced) return;
    const g = this.live;
    for (const m of this.layout.mushrooms) {
      if (m.spores === 0 || e < m.born + m.grow + 400) continue;
      const t = (((s + m.phase) % m.spores) + m.spores) % m.spores;
      if (t >= puffS) continue;
      const u = t / puffS;
      const { x: topX, y: topY } = this.capTop(m, e);
      const light = colours[m.kind]![1];
      const alpha = Math.sin(Math.PI * u);
      for (let k = 0; k < sporeCount; k += 1) {
        const x = topX + sporeX(m, k, u);
        const y = topY - (16 + 3.5 * k) * u;
        g.circle(x, y, 2.2).fill({ color: 0xffffff, alpha: 0.15 * alpha });
        g.circle(x, y, 0.9).fill({ color: light, alpha: 0.9 * alpha });
      }
    }
  }

  /** Where the spores leave a mushroom's cap at elapsed e ms. */
  private capTop(m: Mushroom, e: number): { x: number; y: number } {
    const { height, capHeight } = mushroomGrowth(m, e, this.wet(m.x, m.y));
    return { x: m.x + Math.sin(m.lean) * height, y: m.y - Math.cos(m.lean) * height - capHeight };
  }

  /** Each puffing mushroom's spores, drawn once round their own places and moved as they rise. */
  protected override buildTouches({ e }: GroundFrame): boolean {
    this.puffs = [];
    for (const m of this.layout.mushrooms) {
      if (m.spores === 0) continue;
      const node = new Container();
      const light = colours[m.kind]![1];
      const dots: Graphics[] = [];
      for (let k = 0; k < sporeCount; k += 1) {
        const dot = new Graphics();
        dot.circle(0, 0, 2.2).fill({ color: 0xffffff, alpha: 0.15 });
        dot.circle(0, 0, 0.9).fill({ color: light, alpha: 0.9 });
        node.addChild(dot);
        dots.push(dot);
      }
      this.touches.addChild(node);
      this.puffs.push({ m, node, dots, top: this.capTop(m, e) });
    }
    return true;
  }

  protected override moveTouches({ e, s }: GroundFrame): void {
    for (const { m, node, dots, top } of this.puffs) {
      const t = (((s + m.phase) % m.spores) + m.spores) % m.spores;
      node.visible = e >= m.born + m.grow + 400 && t < puffS;
      if (!node.visible) continue;
      const u = t / puffS;
      node.alpha = Math.sin(Math.PI * u);
      for (let k = 0; k < sporeCount; k += 1) dots[k]!.position.set(top.x + sporeX(m, k, u), top.y - (16 + 3.5 * k) * u);
    }
  }
}

/** Spores a mushroom puffs at once. */
const sporeCount = 7;

/** How far spore k of a puff has wandered sideways at u, 0 to 1 of the puff, px. */
function sporeX(m: Mushroom, k: number, u: number): number {
  return 9 * Math.sin(2.3 * k + m.phase) * u + Math.sin(6 * u + k) * 1.2;
}
