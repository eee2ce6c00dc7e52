import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import type { GroundFrame } from './GroundView';
import { SettledTouchesView, type Touch } from './SettledTouchesView';
import { Container, type Graphics } from 'pixi.js';
import { discTouch, wrap } from './touchShapes';

import { butteHalfWidth, butteRiseMs, sandstoneLayout, type Butte, type SandstoneLayout } from './sandstoneLayout';

const tones = [0xe3c699, 0xd9a273, 0xc9805c, 0xb86a4f, 0xe0b48a, 0xcf9a78, 0xc07856];

export class SandstoneView extends SettledTouchesView<SandstoneLayout> {
  constructor(stroke: Stroke) {
    super(stroke, sandstoneLayout);
  }

  /** The band of a butte between height fractions f0 and f1 as a polygon, its boundaries wavy. */
  private band(b: Butte, h: number, f0: number, f1: number, inset = 0): number[] {
    const top = b.y - h;
    const wave = (f: number, x: number) => (f > 0 && f < 1 ? Math.sin(x * 0.2 + f * 17) * 1.2 : 0);
    const left: number[] = [];
    const right: number[] = [];
    for (let i = 0; i <= 4; i += 1) {
      const f = f0 + ((f1 - f0) * i) / 4;
      const half = butteHalfWidth(b, f) - inset;
      left.push(b.x - half, top + f * h);
      right.unshift(b.x + half, top + f * h);
    }
    // The boundary at fraction f, left to right: the band above ends on the same wave as this one starts.
    const boundary = (f: number): number[] => {
      const out: number[] = [];
      for (let i = 1; i < 6; i += 1) {
        const x = b.x - butteHalfWidth(b, f) + (2 * butteHalfWidth(b, f) * i) / 6;
        out.push(x, top + f * h + wave(f, x));
      }
      return out;
    };
    const upper = boundary(f0);
    const back: number[] = [];
    for (let i = upper.length - 2; i >= 0; i -= 2) back.push(upper[i]!, upper[i + 1]!);
    return [...left, ...boundary(f1), ...right, ...back];
  }

  protected drawStill({ e, reduced }: GroundFrame): void {
    const g = this.still;
    for (const b of this.layout.buttes) {
      if (e < b.born) continue;
      const k = reduced ? 1 : easeOutCubic(clamp((e - b.born) / butteRiseMs));
      const h = b.height * k;
      const w = this.wet(b.x, b.y);
      const apron = mixColour(tones[0]!, 0xfff2d8, 0.4);
      g.ellipse(b.x, b.y, b.width * 0.7, 0.16 * b.width).fill({ color: apron, alpha: 0.8 });
      b.ripples.forEach((r, i) => {
        g.ellipse(b.x + (r - 0.5) * 6, b.y + 1 + i * 2, b.width * (0.45 + 0.08 * i), 0.05 * b.width).stroke({ color: 0xc9a070, width: 0.7, alpha: 0.4 });
      });
      let from = 0;
      for (const band of b.bands) {
        g.poly(this.band(b, h, from, band.to), true).fill({ color: mixColour(tones[band.tone]!, 0x6b3f30, 0.25 * w) });
        from = band.to;
      }
      const shade: number[] = [];
      for (let i = 0; i <= 8; i += 1) {
        const f = i / 8;
        shade.push(b.x + butteHalfWidth(b, f), b.y - h + f * h);
      }
      for (let i = 8; i >= 0; i -= 1) {
        const f = i / 8;
        shade.push(b.x + 0.45 * butteHalfWidth(b, f), b.y - h + f * h);
      }
      g.poly(shade, true).fill({ color: 0x6b3f30, alpha: 0.22 });
      for (let i = 0; i <= 8; i += 1) {
        const f = i / 8;
        const p = [b.x - butteHalfWidth(b, f) + 0.6, b.y - h + f * h] as const;
        if (i === 0) g.moveTo(...p);
        else g.lineTo(...p);
      }
      g.stroke({ color: 0xfff1d8, width: 1.2, alpha: 0.6 });
      if (b.cave && k > 0.5) {
        const cy = b.y - h + b.cave.at * h;
        const cx = b.x + b.cave.side * butteHalfWidth(b, b.cave.at) * 0.4;
        const r = b.cave.size * b.width;
        g.ellipse(cx, cy, r, r * 0.7).fill({ color: 0x5a3426, alpha: 0.85 });
        g.moveTo(cx - r, cy + r * 0.6)
          .lineTo(cx + r, cy + r * 0.6)
          .stroke({ color: 0xf2dcae, width: 1.4, alpha: 0.8 });
      }
    }
  }

  /** The grains trickling from a cave, each a disc built once and moved along its fall. */
  protected buildSettledTouches(): Touch[] {
    const touches: Touch[] = [];
    for (const b of this.layout.buttes) {
      const cave = b.cave;
      const trickle = b.trickle;
      if (!cave || !trickle) continue;
      const cy = b.y - b.height + cave.at * b.height + cave.size * b.width * 0.6;
      const cx = b.x + cave.side * butteHalfWidth(b, cave.at) * 0.4;
      const out = cave.side * butteHalfWidth(b, 1) * 0.7;
      const node = new Container();
      const grains: Graphics[] = [];
      for (let j = 0; j < trickle.grains; j += 1) grains.push(discTouch(cx, cy, 0.8, 0xf2dcae));
      if (grains.length > 0) node.addChild(...grains);
      touches.push({
        from: b.born + butteRiseMs,
        node,
        move(s, reduced) {
          node.visible = !reduced;
          for (let j = 0; j < grains.length; j += 1) {
            const t = wrap(s * trickle.pace + j / trickle.grains, 1);
            const grain = grains[j]!;
            grain.position.set(cx + out * t, cy + (b.y - cy) * t ** 1.4);
            grain.alpha = 0.9 * (1 - t * 0.5);
          }
        },
      });
    }
    return touches;
  }
}
