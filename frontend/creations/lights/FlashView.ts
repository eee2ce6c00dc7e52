import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { LightView, type FixtureAnimator, type FixtureFrame } from './LightView';
import { flashChain, flashLayout, type Flash } from './flashLayout';

/** {star, halo, ghost} by tint. */
const palettes = [
  [0xffcf5a, 0xffc861, 0xff9a5a],
  [0xffe9a0, 0xffe2a0, 0x8ec8ff],
  [0xbcd8ff, 0xa8d0ff, 0xff8fbf],
] as const;
/** The ring drawn once at this radius, 1 px wide, and scaled: about 1 px wide halfway out, px. */
const ringPx = 40;
/** The rays are drawn once at this brightness and stretched to the frame's. */
const rayRest = 0.42;
/** Filled again for every flash, so that a frame makes nothing new. */
const chain = { strength: 0, travel: 0 };

/** The rays of a star of size 1 at brightness B, breathing left out. */
function drawRays(g: Graphics, flash: Flash, colour: number): void {
  const n = 2 * flash.rays;
  for (let k = 0; k < n; k += 1) {
    const angle = flash.turn + (2 * Math.PI * k) / n;
    const factor = k % 2 === 0 ? 1 : 0.5;
    const length = (1.1 + 1.6 * rayRest) * factor;
    const half = 0.13 * (0.7 + 0.3 * factor);
    const dx = Math.cos(angle);
    const dy = Math.sin(angle);
    g.poly([-dy * half, dx * half, dx * length, dy * length, dy * half, -dx * half]).fill({ color: colour });
  }
}

export class FlashView extends LightView<Flash, Flash[]> {
  constructor(stroke: Stroke) {
    super(stroke, 'flash', flashLayout);
  }

  protected fixtures(layout: Flash[]): readonly Flash[] {
    return layout;
  }

  /** A flash is made of sprites and stretched pieces from its birth. */
  protected override settlesAt(): number {
    return 0;
  }

  protected drawFixture(): void {}

  protected settleFixture(flash: Flash): FixtureAnimator {
    const [star, halo, ghost] = palettes[flash.tint]!;
    const stars = this.layer('stars');
    const rays = stars.piece(false);
    drawRays(rays, flash, star);
    rays.position.set(flash.x, flash.y);
    const ring = stars.piece(false);
    ring.circle(0, 0, ringPx).stroke({ color: star, width: 1 });
    ring.position.set(flash.x, flash.y);
    const count = this.layout.length;
    return (f: FixtureFrame) => {
      const fade = f.reduced ? 1 : clamp(f.tau / 500);
      const idle = f.reduced ? 0.42 : (0.42 + 0.08 * Math.sin(0.8 * f.c + flash.phase)) * fade;
      const { strength, travel } = flashChain(flash.order, count, flash.pops, f.tau / 1000, f.age / 1000, f.reduced, chain);
      const B = Math.max(idle, strength);
      const s = flash.size * (0.7 + 0.3 * fade);
      const light = this.layer('light').glows;
      light.stack(flash.x, flash.y, s * (2.2 + 2.2 * strength), 16, halo, (0.004 + 0.01 * strength) * (1 + idle));
      light.dot(flash.x, flash.y, 0.8 * s, star, 0.05 + 0.08 * strength);
      const q = clamp(travel / 1.1);
      ring.visible = strength > 0.02 && travel < 1.7;
      if (ring.visible) {
        ring.scale.set((s * (1 + 3.4 * q)) / ringPx);
        ring.alpha = 0.5 * (1 - q) * strength;
      }
      const breathe = f.reduced ? 1 : 1 + 0.04 * Math.sin(1.3 * f.c + flash.phase);
      rays.scale.set(s * ((1.1 + 1.6 * B) / (1.1 + 1.6 * rayRest)) * breathe);
      rays.alpha = Math.min(1, 0.35 + 0.6 * B);
      const dots = stars.glows;
      dots.dot(flash.x, flash.y, s * (0.42 + 0.1 * strength), star, Math.min(1, 0.75 + 0.2 * B));
      dots.dot(flash.x, flash.y, s * (0.24 + 0.06 * strength), 0xffffff, Math.min(1, 0.8 + 0.2 * B));
      const g = flash.turn + Math.PI / 5;
      const ghostAlpha = (0.1 + 0.22 * strength) * fade;
      dots.dot(flash.x - 1.7 * s * Math.cos(g), flash.y - 1.7 * s * Math.sin(g), 0.2 * s, ghost, ghostAlpha);
      dots.dot(flash.x + 2.2 * s * Math.cos(g), flash.y + 2.2 * s * Math.sin(g), 0.13 * s, ghost, ghostAlpha);
    };
  }
}
