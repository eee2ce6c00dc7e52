import { Container, Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { easeOutCubic } from '../drawing/easing';
import { breezeLayout, breezeTapPx, type BreezeLayout, type BreezePoint } from './breezeLayout';
import { ShaderLines, type ShaderLine } from '../drawing/ShaderLines';
import { StillMovingView, type WindFrame } from './StillMovingView';
import { tracePolyline, traceSpiral } from './windShapes';

const shownLagMs = 30;
const swellMs = 280;
const curlMs = 450;
const tapCurlMs = 500;

/** A ribbon point moved along its normal by its offset and a wave travelling along the ribbon (aP0: x, y, normal; aP1: direction, wave reach, wave phase; aP2.x: offset). */
const ribbonPlacing = `
void placePoint(float t, out vec2 point, out vec2 along, out float alpha) {
  point = aP0.xy + aP0.zw * (aP2.x + aP1.z * sin(aP1.w - 1.6 * t));
  along = aP1.xy;
  alpha = 1.0;
}`;

/** The ribbons in drawing order: offset k across, colour, width, alpha. */
const ribbonLooks = [
  [-1, 0xb4c9bd, 2.4, 0.25],
  [1, 0xb4c9bd, 2.4, 0.25],
  [0, 0x85a7a1, 1.1, 0.6],
] as const;

/**
 * A breeze: its ribbons wave along their length, a wave that travels. While
 * they grow they are drawn again every frame; once grown they are built once
 * into lines whose points a vertex shader moves. Its end curl is
 * traced again only while it grows or the ribbon's end moves on and then
 * breathes by scale round the ribbon's end; its motes are shapes built once
 * per layout that travel along the ribbon by position and rotation.
 */
export class BreezeView extends StillMovingView<BreezeLayout> {
  private readonly air: Graphics;
  /** The end curl, round the ribbon's end: it starts there and winds in beside it. */
  private readonly curl = new Graphics();
  /** The radius and end point the curl was traced for. */
  private curlRadius = -1;
  private curlEnd: BreezePoint | undefined;
  private readonly motes = new Container();
  private motesFor: BreezeLayout | undefined;
  /** The grown ribbons, waved by the shader. */
  private readonly ribbons = new ShaderLines('breeze ribbons', ribbonPlacing);
  private ribbonsFor: BreezeLayout | undefined;

  constructor(stroke: Stroke) {
    super(stroke, breezeLayout, 60);
    this.air = this.layer(true);
    this.container.addChildAt(this.ribbons.mesh, this.container.getChildIndex(this.air) + 1);
    this.ribbons.mesh.visible = false;
    this.container.addChild(this.curl, this.motes);
  }

  /** Traces the end curl at its grown radius round `end`, unless it is traced so already. */
  private traceCurl(end: BreezePoint, radius: number): void {
    if (radius === this.curlRadius && end === this.curlEnd) return;
    this.curlRadius = radius;
    this.curlEnd = end;
    const g = this.curl.clear();
    g.position.set(end.x, end.y);
    traceSpiral(g, end.nx * radius, end.ny * radius, radius, Math.atan2(-end.ny, -end.nx), 2.2 * Math.PI, 24, 0.35, 1);
    g.stroke({ color: 0x94b3ad, width: 1.1, alpha: 0.55, cap: 'round' });
  }

  /** Builds the grown ribbons of `layout` into the shader's lines. */
  private buildRibbons(layout: BreezeLayout): void {
    const points = layout.points;
    const at = (k: number, j: number) => {
      const p = points[j]!;
      const off = 0.8 * k * p.width;
      return { x: p.x + p.nx * off, y: p.y + p.ny * off };
    };
    const lines: ShaderLine[] = ribbonLooks.map(([k, colour, width, alpha]) => ({
      points: points.length,
      colour,
      width,
      alpha,
      place: (j) => at(k, j),
      params: (j, out) => {
        const p = points[j]!;
        const a = at(k, Math.max(0, j - 1));
        const b = at(k, Math.min(points.length - 1, j + 1));
        out.set([p.x, p.y, p.nx, p.ny, b.x - a.x, b.y - a.y, 0.25 * p.width, 0.035 * p.distance + layout.phase + k, 0.8 * k * p.width]);
      },
    }));
    this.ribbons.set(lines);
    this.ribbonsFor = layout;
  }

  protected stillUntil(): number {
    return 0;
  }

  protected drawStill(): void {}

  protected override holdsUnderReducedMotion({ layout, elapsed }: WindFrame<BreezeLayout>): boolean {
    const last = layout.points[layout.points.length - 1]!;
    return elapsed >= last.time + shownLagMs + tapCurlMs;
  }

  /** A grown breeze: the shader waves its ribbons, the curl breathes and the motes travel, with nothing drawn. */
  private drawGrown(layout: BreezeLayout, t: number): void {
    if (this.ribbonsFor !== layout) this.buildRibbons(layout);
    this.ribbons.time = t;
    this.ribbons.mesh.visible = true;
    const points = layout.points;
    const end = points[points.length - 1]!;
    this.traceCurl(end, 7 + end.width);
    this.curl.visible = true;
    this.curl.scale.set(1 + 0.06 * Math.sin(0.9 * t + layout.phase));
    this.motes.visible = true;
    this.placeMotes(layout, points, points.length, t);
  }

  /** Puts the motes where they have travelled along the first `count` points. */
  private placeMotes(layout: BreezeLayout, shown: readonly BreezePoint[], count: number, t: number): void {
    const visible = shown[count - 1]!.distance - shown[0]!.distance;
    const motes = this.motes.children;
    for (let m = 0; m < layout.motes.length; m += 1) {
      const along = (((layout.motes[m]! * layout.length + layout.flow * t) % visible) + visible) % visible;
      let i = 0;
      while (i < count && shown[i]!.distance - shown[0]!.distance < along) i += 1;
      if (i === count) i = -1;
      const p = shown[Math.max(1, i)]!;
      const q = shown[Math.max(0, i - 1)]!;
      const mote = motes[m]!;
      mote.position.set(p.x, p.y);
      mote.rotation = Math.atan2(p.y - q.y, p.x - q.x);
    }
  }

  protected drawMoving({ layout, elapsed, t, reduced }: WindFrame<BreezeLayout>): void {
    const g = this.air;
    if (this.motesFor !== layout) {
      for (const child of this.motes.removeChildren()) child.destroy();
      for (let m = 0; m < layout.motes.length; m += 1) {
        this.motes.addChild(
          new Graphics().moveTo(-3.5, 0).lineTo(3.5, 0).stroke({ color: 0xf7f6df, width: 1.5, alpha: 0.8, cap: 'round' }).circle(0, 0, 1).fill({ color: 0x8dab94, alpha: 0.8 }),
        );
      }
      this.motesFor = layout;
    }
    this.motes.visible = false;
    this.curl.visible = false;
    this.ribbons.mesh.visible = false;
    const last = layout.points[layout.points.length - 1]!;
    if (!reduced && elapsed >= last.time + shownLagMs + Math.max(swellMs, curlMs) && last.distance - layout.points[0]!.distance >= breezeTapPx) {
      this.drawGrown(layout, t);
      return;
    }
    const shown = layout.points.filter((p) => elapsed >= p.time + shownLagMs);
    const end = shown[shown.length - 1];
    if (!end) return;
    const visible = end.distance - shown[0]!.distance;
    if (visible < breezeTapPx) {
      const k = easeOutCubic(clamp((elapsed - shown[0]!.time - shownLagMs) / tapCurlMs));
      traceSpiral(g, end.x, end.y, layout.tapRadius * k, layout.phase + 0.5 * t, 2.6 * Math.PI, 32, 0.1, 0.7);
      g.stroke({ color: 0x94b3ad, width: 1.2, alpha: 0.65, cap: 'round' });
      return;
    }
    const swell = (p: BreezePoint) => easeOutCubic(clamp((elapsed - p.time - shownLagMs) / swellMs));
    for (const k of [-1, 1, 0]) {
      const line: number[] = [];
      for (const p of shown) {
        const off = (0.8 * k + 0.25 * Math.sin(0.035 * p.distance - 1.6 * t + layout.phase + k)) * p.width * swell(p);
        line.push(p.x + p.nx * off, p.y + p.ny * off);
      }
      tracePolyline(g, line);
      // The side ribbons share one look, so both go in one stroke.
      if (k === 0) g.stroke({ color: 0x85a7a1, width: 1.1, alpha: 0.6, cap: 'round', join: 'round' });
      else if (k === 1) g.stroke({ color: 0xb4c9bd, width: 2.4, alpha: 0.25, cap: 'round', join: 'round' });
    }
    const curl = easeOutCubic(clamp((elapsed - end.time - shownLagMs) / curlMs));
    this.traceCurl(end, (7 + end.width) * Math.max(0.15, curl));
    this.curl.visible = true;
    this.curl.scale.set(1 + 0.06 * Math.sin(0.9 * t + layout.phase));
    this.motes.visible = true;
    this.placeMotes(layout, shown, shown.length, t);
  }

  override destroy(): void {
    this.ribbons.destroy();
    super.destroy();
  }
}
