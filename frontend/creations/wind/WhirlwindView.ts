import { Container, Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { easeOutCubic } from '../drawing/easing';
import { drawRevealedPath, revealLagMs } from '../drawing/drawRevealedPath';
import { ShaderLines, type ShaderLine } from '../drawing/ShaderLines';
import { StillMovingView, type WindFrame } from './StillMovingView';
import { whirlwindLayout, type Whirl, type WhirlwindLayout } from './whirlwindLayout';
import { tracePolyline } from './windShapes';

const riseMs = 900;
const squash = 0.3;
const streakColours = [0x8fb4c0, 0x86bdbb, 0xa5bccb, 0xb4c8cf];
const dustColours = [0x8fb4c0, 0x86bdbb, 0xa5bccb];

/**
 * The grown whirls' moving lines, placed as drawMoving places them, by line
 * kind (aP3.w): 0 a dust arc (aP0: ring centre, radius; aP1: rate, start),
 * 1 a streak or its halo (aP0: whirl place, height, lean; aP1: base and top
 * radius, spin, twist; aP2: phase, climb, offset; aP3: strength in front and
 * behind), 2 a loop (aP0: top centre and radius, height; aP1: spin, phase,
 * period ms, sense).
 */
const whirlPlacing = `
const float squash = ${squash.toFixed(2)};
vec2 dustAt(float j, float t) {
  float a = aP1.x * t + aP1.y + j / 6.0 * 1.4;
  return aP0.xy + vec2(cos(a), sin(a) * squash) * aP0.z;
}
vec2 streakAt(float j, float f0, float t, out float facing) {
  float f = min(1.0, f0 + j * 0.03);
  float a = aP2.x + aP1.z * t + aP1.w * f;
  vec2 c = aP0.xy + vec2(aP0.w * aP0.z * f, -f * aP0.z);
  float r = aP1.x + (aP1.y - aP1.x) * pow(f, 0.8);
  facing = cos(a);
  return c + vec2(sin(a) * r, cos(a) * r * squash);
}
vec2 loopAt(float j, float t) {
  float u = j / 10.0;
  float q = fract(t * 1000.0 / aP1.z + aP1.y);
  float a = aP1.x * 0.5 * t + aP1.y * 6.28 + aP1.w * 1.6 * PI * u;
  float r = aP0.z * (1.0 + q * (0.4 + 0.6 * u));
  return aP0.xy + vec2(cos(a) * r, -0.2 * aP0.w * q * u + sin(a) * r * squash);
}
void placePoint(float t, out vec2 point, out vec2 along, out float alpha) {
  float j = aLine.w;
  if (aP3.w < 0.5) {
    point = dustAt(j, t);
    along = dustAt(min(j + 1.0, 6.0), t) - dustAt(max(j - 1.0, 0.0), t);
    alpha = 1.0;
  } else if (aP3.w < 1.5) {
    float f0 = fract(aP2.z + aP2.y * t);
    float facing;
    point = streakAt(j, f0, t, facing);
    along = streakAt(min(j + 1.0, 5.0), f0, t, facing) - streakAt(max(j - 1.0, 0.0), f0, t, facing);
    streakAt(3.0, f0, t, facing);
    alpha = sin(PI * f0) * (facing > 0.0 ? aP3.x : aP3.y);
  } else {
    float q = fract(t * 1000.0 / aP1.z + aP1.y);
    point = loopAt(j, t);
    along = loopAt(min(j + 1.0, 10.0), t) - loopAt(max(j - 1.0, 0.0), t);
    alpha = 1.0 - q;
  }
}`;

/** The column's centre and radius at height fraction f. */
function column(whirl: Whirl, height: number, f: number): { x: number; y: number; r: number } {
  return { x: whirl.x + whirl.lean * height * f, y: whirl.y - f * height, r: whirl.base + (whirl.top - whirl.base) * f ** 0.8 };
}

/**
 * Whirlwinds: the trail, each column's body and its ground ring are drawn
 * once they have risen, and the flecks are shapes built once per layout that
 * orbit by position. What is left is drawn again every frame because its
 * shape changes: the streaks climb and wind round a column that tapers and
 * leans, so each bends anew with a strength of its own; the loops widen and
 * rise as they are thrown out of the top; the dust arcs run round a flattened
 * ring, where a turned shape would squash their lines.
 */
export class WhirlwindView extends StillMovingView<WhirlwindLayout> {
  private readonly trail: Graphics;
  private readonly body: Graphics;
  private readonly ground: Graphics;
  private readonly air: Graphics;
  /** Every whirl's flecks, in order: shapes built once per layout and moved round their columns. */
  private readonly flecks = new Container();
  private flecksFor: WhirlwindLayout | undefined;
  /** The grown whirls' dust arcs, streaks and loops, moved by the shader. */
  private readonly lines = new ShaderLines('whirlwind air', whirlPlacing);
  private linesFor: WhirlwindLayout | undefined;

  constructor(stroke: Stroke) {
    super(stroke, whirlwindLayout, 200);
    this.trail = this.layer(false);
    this.body = this.layer(false);
    this.ground = this.layer(false);
    this.air = this.layer(true);
    this.container.addChild(this.lines.mesh, this.flecks);
    this.lines.mesh.visible = false;
  }

  private buildFlecks(layout: WhirlwindLayout): void {
    for (const child of this.flecks.removeChildren()) child.destroy();
    for (const whirl of layout.whirls) {
      for (let k = 0; k < whirl.flecks.length; k += 1) {
        this.flecks.addChild(new Graphics().circle(0, 0, 2.6).fill({ color: 0xa8cfd8, alpha: 0.3 }).circle(0, 0, 1).fill({ color: 0xfbfeff, alpha: 0.9 }));
      }
    }
    this.flecksFor = layout;
  }

  protected override holdsUnderReducedMotion({ layout, elapsed }: WindFrame<WhirlwindLayout>): boolean {
    return layout.whirls.every((w) => elapsed >= w.bornAt);
  }

  protected stillUntil({ layout }: WindFrame<WhirlwindLayout>): number {
    let until = (this.stroke.points[this.stroke.points.length - 1]?.time ?? 0) + revealLagMs;
    for (const whirl of layout.whirls) until = Math.max(until, whirl.bornAt + riseMs);
    return until;
  }

  private grown(whirl: Whirl, elapsed: number, reduced: boolean): number {
    return reduced ? 1 : easeOutCubic(clamp((elapsed - whirl.bornAt) / riseMs));
  }

  protected drawStill({ layout, elapsed, reduced }: WindFrame<WhirlwindLayout>): void {
    drawRevealedPath(this.trail, this.stroke, elapsed, 0xeaf6f8, 5, 0.35);
    drawRevealedPath(this.trail, this.stroke, elapsed, 0x9bbfc9, 1.2, 0.5);
    for (const whirl of layout.whirls) {
      if (elapsed < whirl.bornAt) continue;
      const g = this.grown(whirl, elapsed, reduced);
      const height = whirl.height * g;
      const ground = whirl.base * 2.5 + 6;
      this.ground.ellipse(whirl.x, whirl.y, ground, ground * squash).stroke({ color: 0xa5bccb, width: 1, alpha: 0.35 * g });
      if (height < 2) continue;
      const { body } = this;
      const left: number[] = [];
      const right: number[] = [];
      for (let j = 0; j <= 12; j += 1) {
        const c = column(whirl, height, j / 12);
        left.push(c.x - c.r, c.y);
        right.unshift(c.x + c.r, c.y);
      }
      body.poly([...left, ...right], true).fill({ color: 0xeaf6f8, alpha: 0.13 });
      for (const side of [left, right]) {
        tracePolyline(body, side);
        body.stroke({ color: 0xa5bccb, width: 1, alpha: 0.5, join: 'round' });
      }
      const top = column(whirl, height, 1);
      body.ellipse(top.x, top.y, top.r, top.r * squash).stroke({ color: 0xa5bccb, width: 1.1, alpha: 0.55 });
    }
  }

  /** Builds the grown whirls' moving lines of `layout`, in the order drawMoving draws them. */
  private buildLines(layout: WhirlwindLayout): void {
    const lines: ShaderLine[] = [];
    const line = (points: number, colour: number, width: number, alpha: number, params: readonly number[], place: (j: number) => { x: number; y: number }) =>
      lines.push({ points, colour, width, alpha, place, params: (_j, out) => out.set(params) });
    dustColours.forEach((colour, k) => {
      for (const whirl of layout.whirls) {
        const r = (whirl.base * 2.5 + 6) * (0.8 + 0.2 * k);
        line(7, colour, 1.4, 0.6, [whirl.x, whirl.y, r, 0, whirl.spin * (1 + 0.3 * k), (k * 2 * Math.PI) / 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], () => ({ x: whirl.x, y: whirl.y }));
      }
    });
    for (const whirl of layout.whirls) {
      if (whirl.height < 2) continue;
      const mid = column(whirl, whirl.height, 0.5);
      const at = () => mid;
      const shape = [whirl.x, whirl.y, whirl.height, whirl.lean, whirl.base, whirl.top, whirl.spin, whirl.twist];
      whirl.streaks.forEach((streak, i) => {
        const climb = [streak.phase, streak.climb, streak.offset, 0];
        line(6, 0xeaf6f8, 3.4, 0.4, [...shape, ...climb, 0.85, 0, 0, 1], at);
        line(6, streakColours[i % streakColours.length]!, 1.2, 1, [...shape, ...climb, 0.85, 0.35, 0, 1], at);
      });
      const top = column(whirl, whirl.height, 1);
      for (const loop of whirl.loops) {
        line(11, 0xb4c8cf, 1, 0.6, [top.x, top.y, top.r, whirl.height, whirl.spin, loop.phase, loop.period, Math.sign(whirl.spin), 0, 0, 0, 0, 0, 0, 0, 2], () => top);
      }
    }
    this.lines.set(lines);
    this.linesFor = layout;
  }

  protected drawMoving({ layout, elapsed, t, reduced }: WindFrame<WhirlwindLayout>): void {
    if (this.flecksFor !== layout) this.buildFlecks(layout);
    let grown = !reduced;
    for (const whirl of layout.whirls) if (elapsed < whirl.bornAt + riseMs) grown = false;
    this.lines.mesh.visible = grown;
    if (grown) {
      if (this.linesFor !== layout) this.buildLines(layout);
      this.lines.time = t;
    }
    const flecks = this.flecks.children;
    let n = 0;
    for (const whirl of layout.whirls) {
      const born = elapsed >= whirl.bornAt;
      const g = this.grown(whirl, elapsed, reduced);
      const height = whirl.height * g;
      for (const fleck of whirl.flecks) {
        const shape = flecks[n]!;
        n += 1;
        shape.visible = born && height >= 2;
        if (!shape.visible) continue;
        const a = fleck.angle + whirl.spin * 1.3 * t;
        // The column at the fleck's height, as `column` gives it, without a record a frame.
        const r = (whirl.base + (whirl.top - whirl.base) * fleck.rise ** 0.8) * 1.3;
        shape.position.set(whirl.x + whirl.lean * height * fleck.rise + Math.cos(a) * r, whirl.y - fleck.rise * height + Math.sin(a) * r * squash);
        shape.alpha = g;
      }
    }
    if (grown) return;
    this.drawDust(layout, elapsed, t, reduced);
    for (const whirl of layout.whirls) {
      if (elapsed < whirl.bornAt) continue;
      const g = this.grown(whirl, elapsed, reduced);
      this.drawWhirl(whirl, whirl.height * g, g, t);
    }
  }

  /**
   * The dust arcs round every whirl's ground ring, under the whirls' air: the
   * arcs of one colour and strength go in one stroke, so settled whirls take
   * three. They run round a flattened ring, so a turned shape would squash
   * their lines: they are traced again each frame.
   */
  private drawDust(layout: WhirlwindLayout, elapsed: number, t: number, reduced: boolean): void {
    const { air } = this;
    dustColours.forEach((colour, k) => {
      let alpha = -1;
      for (const whirl of layout.whirls) {
        if (elapsed < whirl.bornAt) continue;
        const g = this.grown(whirl, elapsed, reduced);
        if (alpha >= 0 && alpha !== 0.6 * g) air.stroke({ color: colour, width: 1.4, alpha, cap: 'round' });
        alpha = 0.6 * g;
        const ground = whirl.base * 2.5 + 6;
        const start = whirl.spin * t * (1 + 0.3 * k) + (k * 2 * Math.PI) / 3;
        const r = ground * (0.8 + 0.2 * k);
        for (let j = 0; j <= 6; j += 1) {
          const a = start + (j / 6) * 1.4;
          const x = whirl.x + Math.cos(a) * r;
          const y = whirl.y + Math.sin(a) * r * squash;
          if (j === 0) air.moveTo(x, y);
          else air.lineTo(x, y);
        }
      }
      if (alpha >= 0) air.stroke({ color: colour, width: 1.4, alpha, cap: 'round' });
    });
  }

  override destroy(): void {
    this.lines.destroy();
    super.destroy();
  }

  private drawWhirl(whirl: Whirl, height: number, g: number, t: number): void {
    const { air } = this;
    if (height < 2) return;
    const top = column(whirl, height, 1);
    whirl.streaks.forEach((streak, i) => {
      const f0 = (((streak.offset + streak.climb * t) % 1) + 1) % 1;
      const run: number[] = [];
      let front = false;
      for (let j = 0; j < 6; j += 1) {
        const f = Math.min(1, f0 + j * 0.03);
        const a = streak.phase + whirl.spin * t + whirl.twist * f;
        const c = column(whirl, height, f);
        run.push(c.x + Math.sin(a) * c.r, c.y + Math.cos(a) * c.r * squash);
        if (j === 3) front = Math.cos(a) > 0;
      }
      const alpha = Math.sin(Math.PI * f0) * (front ? 0.85 : 0.35) * g;
      if (front) {
        tracePolyline(air, run);
        air.stroke({ color: 0xeaf6f8, width: 3.4, alpha: 0.4 * alpha, cap: 'round' });
      }
      tracePolyline(air, run);
      air.stroke({ color: streakColours[i % streakColours.length]!, width: 1.2, alpha, cap: 'round' });
    });
    for (const loop of whirl.loops) {
      const q = ((((t * 1000) / loop.period + loop.phase) % 1) + 1) % 1;
      const spiral: number[] = [];
      for (let j = 0; j <= 10; j += 1) {
        const u = j / 10;
        const a = whirl.spin * 0.5 * t + loop.phase * 6.28 + Math.sign(whirl.spin) * 1.6 * Math.PI * u;
        const r = top.r * (1 + q * (0.4 + 0.6 * u));
        spiral.push(top.x + Math.cos(a) * r, top.y - 0.2 * height * q * u + Math.sin(a) * r * squash);
      }
      tracePolyline(air, spiral);
      air.stroke({ color: 0xb4c8cf, width: 1, alpha: 0.6 * (1 - q) * g, cap: 'round' });
    }
  }
}
