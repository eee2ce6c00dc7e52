import { Container, Graphics } from 'pixi.js';
import type { Stroke, StrokeSample } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { easeOutCubic } from '../drawing/easing';
import { gustLayout, type GustLayout, type GustStreak } from './gustLayout';
import { StillMovingView, type WindFrame } from './StillMovingView';
import { tracePolyline, traceSpiral } from './windShapes';

/** Gusts are drawn this far behind the pen, ms. */
const lagMs = 30;
const holdMs = 350;
/** The curl is drawn this long after the spine ends, at this many ms per px. */
const curlDelayMs = 160;
const curlMsPerPx = 1.5;
/** The shares of its turn the curl's 8 steps take, 0.25 + 0.15 j for j = 1 to 8, summed. */
const curlTurnShares = 7.4;
const puffGrowMs = 350;
const puffFadeAfterMs = 350;
const puffFadeMs = 1100;

/** The smoothed stroke at a distance: its place and unit normal. */
function spineAt(spine: readonly StrokeSample[], distance: number): { x: number; y: number; nx: number; ny: number } {
  const i = clamp(distance / 6, 0, spine.length - 1);
  const a = spine[Math.floor(i)]!;
  const b = spine[Math.min(spine.length - 1, Math.floor(i) + 1)]!;
  const f = i - Math.floor(i);
  const dx = b.x - a.x || Math.cos(a.angle);
  const dy = b.y - a.y || Math.sin(a.angle);
  const len = Math.hypot(dx, dy) || 1;
  return { x: a.x + (b.x - a.x) * f, y: a.y + (b.y - a.y) * f, nx: -dy / len, ny: dx / len };
}

/** How far along the stroke the pen had reached at stroke time `time`, px. */
function drawnDistance(stroke: Stroke, time: number): number {
  const points = stroke.points;
  for (let i = points.length - 1; i >= 0; i -= 1) if (points[i]!.time <= time) return points[i]!.distance;
  return 0;
}

/** A fading streak is drawn at its floor once its fade lies this many time constants behind. */
const fadeSettledAfter = 7;

/**
 * Gusts: the streaks and a tap's curls are drawn again only while they run,
 * curl and fade, then kept; the turning puff and its flecks are shapes built
 * as they grow and turned by rotation.
 */
export class GustView extends StillMovingView<GustLayout> {
  private readonly halo: Graphics;
  private readonly body: Graphics;
  /** The puff at the pen, or the halo round a tap: its spiral and flecks turn round its centre. */
  private readonly puff = new Container();
  private readonly spiral = new Graphics();
  private readonly flecks = new Container();
  /** The puff's radius and place its shapes were built for. */
  private builtRadius = -1;
  private builtTap: boolean | undefined;
  /** How far along the stroke, px, and for which layout, the puff was last placed. */
  private puffAt = -1;
  private puffFor: GustLayout | undefined;

  constructor(stroke: Stroke) {
    super(stroke, gustLayout, 120);
    this.halo = this.layer(false);
    this.body = this.layer(false);
    this.puff.addChild(this.spiral, this.flecks);
    this.container.addChild(this.puff);
  }

  protected stillUntil({ layout }: WindFrame<GustLayout>): number {
    let until = layout.endTime + lagMs + 500;
    for (const streak of layout.streaks) {
      const doneAt = streak.launchAt + (streak.length / streak.rush) * 1000;
      until = Math.max(until, lagMs + doneAt + curlDelayMs + curlMsPerPx * streak.curlLength + holdMs + fadeSettledAfter * streak.fadeMs);
    }
    return until;
  }

  protected drawStill({ layout, elapsed, reduced }: WindFrame<GustLayout>): void {
    const e = reduced ? Infinity : elapsed - lagMs;
    const drawnTo = drawnDistance(this.stroke, e);
    if (layout.tap) this.drawTapCurls(layout, reduced ? 1 : clamp((e - layout.endTime) / 500), reduced ? 0.5 : 1);
    for (const streak of layout.streaks) this.drawStreak(layout, streak, e, drawnTo, reduced);
  }

  protected drawMoving({ layout, elapsed, t, reduced }: WindFrame<GustLayout>): void {
    const e = reduced ? Infinity : elapsed - lagMs;
    if (layout.tap) this.turnTapHalo(layout, reduced ? 1 : clamp((e - layout.endTime) / 500), reduced ? 0.5 : 1, t);
    else this.turnPuff(layout, e, t, reduced);
  }

  private drawTapCurls(layout: GustLayout, k: number, strength: number): void {
    const first = this.stroke.points[0]!;
    const grown = easeOutCubic(k);
    for (const angle of layout.tapCurls) {
      const line: number[] = [];
      for (let j = 0; j <= 8; j += 1) {
        const u = (j / 8) * grown;
        const a = angle + layout.turn * 0.9 * u * u;
        const r = 6 + 30 * u;
        line.push(first.x + Math.cos(a) * r, first.y + Math.sin(a) * r);
      }
      tracePolyline(this.body, line);
      this.body.stroke({ color: 0x6aa3b8, width: 1.6, alpha: 0.5 * strength, cap: 'round' });
    }
  }

  /** The tap's halo: a spiral turning at the tap's point, traced again only as it grows. */
  private turnTapHalo(layout: GustLayout, k: number, strength: number, t: number): void {
    const first = this.stroke.points[0]!;
    const r = layout.puffRadius * easeOutCubic(k);
    if (r !== this.builtRadius || this.builtTap !== true) {
      this.builtRadius = r;
      this.builtTap = true;
      this.spiral.clear();
      traceSpiral(this.spiral, 0, 0, r, 0, 3.2 * Math.PI * layout.turn, 24, 0.15, 1);
      this.spiral.stroke({ color: 0xc4dde4, width: 1.2, alpha: 0.5 });
    }
    this.puff.position.set(first.x, first.y);
    this.spiral.rotation = layout.turn * t;
    this.spiral.alpha = strength;
  }

  /** The puff at the pen: its spiral and flecks are traced again only as it grows, and turned. */
  private turnPuff(layout: GustLayout, e: number, t: number, reduced: boolean): void {
    const start = this.stroke.points[0]!.time;
    const grown = reduced ? 1 : easeOutCubic(clamp((e - start) / puffGrowMs));
    this.puff.visible = grown > 0;
    if (grown <= 0) return;
    const fade = reduced ? 0.5 : e > layout.endTime + puffFadeAfterMs ? Math.exp(-(e - layout.endTime - puffFadeAfterMs) / puffFadeMs) : 1;
    const drawnTo = drawnDistance(this.stroke, e);
    if (drawnTo !== this.puffAt || layout !== this.puffFor) {
      const at = spineAt(layout.spine, drawnTo);
      this.puff.position.set(at.x, at.y);
      this.puffAt = drawnTo;
      this.puffFor = layout;
    }
    const r = layout.puffRadius * grown;
    if (r !== this.builtRadius || this.builtTap !== false) {
      this.builtRadius = r;
      this.builtTap = false;
      this.spiral.clear();
      traceSpiral(this.spiral, 0, 0, r, 0, 1.6 * 2 * Math.PI * layout.turn, 28, 0.15, 1);
      this.spiral.stroke({ color: 0xc4dde4, width: 1.2, alpha: 0.6, cap: 'round' });
      for (const child of this.flecks.removeChildren()) child.destroy();
      layout.flecks.forEach((fleck, i) => {
        const rr = r * (0.8 + fleck.radius);
        this.flecks.addChild(
          new Graphics()
            .moveTo(rr, 0)
            .lineTo(rr, 3 * layout.turn)
            .stroke({ color: i % 2 === 0 ? 0xffffff : 0xdbe8ee, width: 1.2, alpha: 0.8, cap: 'round' }),
        );
      });
    }
    this.spiral.rotation = layout.turn * 1.4 * t;
    this.spiral.alpha = fade;
    const flecks = this.flecks.children;
    for (let i = 0; i < flecks.length; i += 1) {
      const fleck = layout.flecks[i]!;
      flecks[i]!.rotation = fleck.angle + layout.turn * fleck.rate * t;
      flecks[i]!.alpha = i < 3 ? Math.max(0.5, fade) : fade;
    }
  }

  private drawStreak(layout: GustLayout, streak: GustStreak, e: number, drawnTo: number, reduced: boolean): void {
    const ran = reduced ? streak.length : Math.min(((e - streak.launchAt) / 1000) * streak.rush, streak.length, drawnTo - streak.start);
    if (!(ran > 2)) return;
    const doneAt = streak.launchAt + (streak.length / streak.rush) * 1000;
    const curlShown = reduced ? 1 : clamp((e - doneAt - curlDelayMs) / (curlMsPerPx * streak.curlLength));
    const fadeFrom = doneAt + curlDelayMs + curlMsPerPx * streak.curlLength + holdMs;
    const fade = reduced ? 0.5 : e > fadeFrom ? 0.15 + 0.85 * Math.exp(-(e - fadeFrom) / streak.fadeMs) : 1;
    const tail = streak.curlLength + 30 + (streak.length - streak.curlLength - 30) * clamp((fade - 0.15) / 0.85);
    const from = Math.max(0, ran - Math.max(tail, 0));
    const left: number[] = [];
    const right: number[] = [];
    const centre: number[] = [];
    const segments = clamp(Math.ceil(streak.length / 7), 3, 30);
    let head = { x: 0, y: 0, dx: 1, dy: 0 };
    for (let j = 0; j <= segments; j += 1) {
      const along = from + ((ran - from) * j) / segments;
      const u = along / streak.length;
      const lateral = streak.lane * streak.scale * (0.35 + 0.65 * u + streak.flare * u * u) + Math.sin(Math.PI * u) * streak.bow * streak.scale * 0.25;
      const p = spineAt(layout.spine, streak.start + along);
      const x = p.x + p.nx * lateral;
      const y = p.y + p.ny * lateral;
      const v = (along - from) / Math.max(1, ran - from);
      const w = streak.halfWidth * (v < 0.7 ? v / 0.7 : 1 - 0.5 * ((v - 0.7) / 0.3));
      left.push(x + p.nx * w, y + p.ny * w);
      right.unshift(x - p.nx * w, y - p.ny * w);
      if (v >= 0.25) centre.push(x, y);
      head = { x, y, dx: -p.ny, dy: p.nx };
    }
    const outline = [...left, ...right];
    this.halo.poly(outline, true).fill({ color: 0xcfe6ee, alpha: 0.2 * fade });
    tracePolyline(this.halo, left);
    this.halo.stroke({ color: 0xcfe6ee, width: 2.4 * streak.halfWidth, alpha: 0.12 * fade, cap: 'round' });
    this.body.poly(outline, true).fill({ color: 0x6aa3b8, alpha: 0.5 * fade });
    tracePolyline(this.body, left);
    this.body.stroke({ color: 0xf1f8fa, width: 0.6, alpha: 0.5 * fade });
    tracePolyline(this.body, centre);
    this.body.stroke({ color: 0xffffff, width: 1, alpha: 0.8 * fade, cap: 'round' });
    this.body.circle(head.x, head.y, 1.4).fill({ color: 0xffffff, alpha: 0.9 * fade });
    if (curlShown > 0 && ran >= streak.length - 0.5) {
      const side = streak.lane >= 0 ? 1 : -1;
      const curl: number[] = [head.x, head.y];
      let { x, y } = head;
      let heading = Math.atan2(head.dy, head.dx);
      const steps = Math.max(1, Math.round(8 * curlShown));
      for (let j = 1; j <= steps; j += 1) {
        // Tightening step by step, the whole curl turning by its tightness, rad.
        heading += (side * streak.tightness * (0.25 + 0.15 * j)) / curlTurnShares;
        const step = (streak.curlLength / 8) * (1 - 0.06 * j);
        x += Math.cos(heading) * step;
        y += Math.sin(heading) * step;
        curl.push(x, y);
      }
      tracePolyline(this.body, curl);
      this.body.stroke({ color: 0x6aa3b8, width: streak.halfWidth * 0.8, alpha: 0.5 * fade, cap: 'round', join: 'round' });
    }
  }
}
