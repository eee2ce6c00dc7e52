import type { Graphics } from 'pixi.js';
import { pointAtDistance } from '../../model/pointAtDistance';
import type { Stroke } from '../../model/Stroke';
import type { AnimalFrame } from './AnimalView';
import { fireflyFlash, fireflyLayout, type Firefly, type FireflySwarm } from './fireflyLayout';
import { FlierView, type Flier } from './FlierView';
import { dotsAlong } from './groundMarks';
import { ownClock } from './motion';

/** The firefly's offset from its point on the stroke at its clock s, px. */
function fireflyAt(fly: Firefly, stroke: Stroke, s: number, into: { x: number; y: number }): { x: number; y: number } {
  const along = Math.max(0, fly.home + 60 * Math.sin(0.05 * s * fly.drift + fly.phases[0]));
  const p = pointAtDistance(stroke, along);
  const [w1, w2, w3] = fly.sway;
  const [p1, p2, p3] = fly.phases;
  into.x = p.x + fly.reach * Math.sin(s * w1 + p1) + 0.35 * fly.reach * Math.sin(2.3 * s * w1 + p2);
  into.y = p.y + 0.7 * fly.reach * Math.cos(s * w2 + p2) - 12 + 8 * Math.sin(0.6 * s * w3 + p3);
  return into;
}

export class FireflyView extends FlierView<FireflySwarm> {
  /** Where `fireflyAt` put a fly last, px. */
  private readonly spot = { x: 0, y: 0 };

  constructor(stroke: Stroke) {
    super(stroke, fireflyLayout);
  }

  /** Halos and after-glows are hidden and shown again with the flashes, and a bug's body is a few dots: drawn directly. */
  protected override bodyHolds(): boolean {
    return false;
  }

  protected override drawGround(g: Graphics, frame: AnimalFrame): void {
    dotsAlong(g, this.stroke.points, frame.revealed, 13, 1, 0xe4f0b0, 0.7);
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const { flies, period, clockFrom } = this.layout;
    const { reduced } = frame;
    const n = flies.length;
    const spot = this.spot;
    // One blink clock for the whole swarm, so that the fireflies fall into step.
    const swarm = reduced ? 0 : Math.max(0, (frame.elapsed - clockFrom) / 1000);
    for (let i = 0; i < flies.length; i += 1) {
      const fly = flies[i]!;
      const f = this.flier(i, 2);
      const halo = this.flier(n + i, 0);
      const age = frame.elapsed - fly.bornAt;
      const presence = this.presence(age, 900);
      // After-glows: dots drawn with their fly, moved to where it was and lit by its flash then.
      const glows = 2 * n + 5 * i;
      for (let k = 0; k < 5; k += 1) {
        const glow = this.flier(glows + k, 0);
        if (this.stale(glow, 'glow')) glow.body.circle(0, 0, 0.6).fill({ color: 0xd2ef5c });
        glow.root.visible = false;
      }
      if (!this.show(f, presence)) {
        halo.root.visible = false;
        continue;
      }
      if (this.stale(f, 'bug')) drawFirefly(f);
      if (this.stale(halo, 'halo')) drawHalo(halo);
      const s = ownClock(age, reduced);
      const m = this.moisture(f.root.x, f.root.y);
      const flash = reduced ? 0.55 : fireflyFlash(fly, period, swarm) * (1 + 0.5 * m);
      fireflyAt(fly, this.stroke, s, spot);
      const S = fly.size * (0.5 + 0.5 * presence);
      f.root.position.set(spot.x, spot.y);
      f.root.scale.set(S);
      f.parts[0]!.scale.y = reduced ? 1 : 0.6 + 0.4 * Math.sin(70 * s);
      f.parts[1]!.alpha = Math.min(1, flash);
      halo.root.visible = flash > 0.01;
      halo.root.position.set(spot.x, spot.y);
      halo.root.scale.set(S);
      halo.root.alpha = Math.min(1, flash) * presence;
      if (reduced) continue;
      for (let k = 1; k <= 5; k += 1) {
        const back = s - 0.12 * k;
        const own = fireflyFlash(fly, period, swarm - 0.12 * k);
        if (own < 0.05 || back < 0) continue;
        const glow = this.flier(glows + k - 1, 0);
        fireflyAt(fly, this.stroke, back, spot);
        glow.root.visible = true;
        glow.root.position.set(spot.x, spot.y);
        glow.root.scale.set(S);
        glow.root.alpha = own * (1 - k / 6) * 0.5 * presence;
      }
    }
    this.hideFrom(7 * n);
  }
}

/** A firefly in units of its size; parts: fluttering wings, the lit lantern. */
function drawFirefly(f: Flier): void {
  const [wings, lantern] = f.parts as [Graphics, Graphics];
  f.root.setChildIndex(wings, 0);
  wings.ellipse(-0.3, -0.55, 0.55, 0.35).fill({ color: 0xdfe6d2, alpha: 0.7 });
  wings.ellipse(0.2, -0.55, 0.5, 0.32).fill({ color: 0xdfe6d2, alpha: 0.6 });
  f.body.ellipse(0, 0, 0.75, 0.4).fill({ color: 0x4a4636 });
  f.body.circle(0.75, -0.05, 0.28).fill({ color: 0x4a4636 });
  f.body.ellipse(-0.6, 0.05, 0.42, 0.34).fill({ color: 0x9aa46a });
  lantern.ellipse(-0.6, 0.05, 0.42, 0.34).fill({ color: 0xd2ef5c });
}

/** Four faint rings and a bright core round a firefly, in units of its size. */
function drawHalo(f: Flier): void {
  for (let k = 1; k <= 4; k += 1) f.body.circle(-0.6, 0, 1.2 + 1.3 * k).fill({ color: 0xe4f78a, alpha: 0.06 * 2 });
  f.body.circle(-0.6, 0, 0.55).fill({ color: 0xfbffd0 });
}
