import { Container, Graphics, GraphicsContext } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { easeOutCubic } from '../drawing/easing';
import { HeldShapesView, type HeldFrame } from './HeldShapesView';
import { oceanLayout, type OceanLayout, type SeaPoint } from './oceanLayout';
import { oceanSea, seaReachLagMs as reachLagMs, seaWidenMs as widenMs } from './oceanSea';
import type { StrandMesh } from './strandMesh';
import { fadeShape, placeShape } from './placeShape';
import { ShapePool } from './ShapePool';

/** Under reduced motion the sea is shown as it is 7 s in. */
const stillSeconds = 7;
const beadCap = 260;
/** The crest lines are built again when the sea's calm has moved on by this much since they were built. */
const calmSlack = 0.01;
/** The calm the sea comes to; within `calmSlack` of it the crest lines are built for it, once. */
const restingCalm = 0.85;
const dotRadius = 1;
/** The crest's foam line is cut into this many pieces, each kept or left out by the crest's hash. */
const foamPieces = 10;
/** A glint flashes over this share of a wave's pass after the crest reaches it. */
const glintShare = 1 / 6;

/** hashRandom's number, worked out without making a generator: the first draw of mulberry32 from the mixed seed. */
function crestRandom(seed: number, n: number, k: number): number {
  const mixed = (seed + (n + 1) * 2654435761 + (k + 1) * 2246822507) % 4294967296;
  let t = ((mixed >>> 0) + 0x6d2b79f5) >>> 0;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}

/**
 * Copies of one unit foam dash (1 px long along x from the origin), each laid
 * between two points by position, rotation and length, faded when not taken.
 */
class DashPool {
  readonly layer = new Container();
  private readonly context = new GraphicsContext().rect(0, -0.7, 1, 1.4).fill({ color: 0xf7fdfb, alpha: 0.9 });
  private readonly dashes: Graphics[] = [];
  private used = 0;

  begin(): void {
    this.used = 0;
  }

  take(x0: number, y0: number, x1: number, y1: number, alpha: number): void {
    let dash = this.dashes[this.used];
    if (!dash) {
      dash = new Graphics(this.context);
      this.dashes.push(dash);
      this.layer.addChild(dash);
    }
    this.used += 1;
    placeShape(dash, x0, y0, alpha);
    dash.rotation = Math.atan2(y1 - y0, x1 - x0);
    dash.scale.x = Math.hypot(x1 - x0, y1 - y0);
  }

  end(): void {
    for (let i = this.used; i < this.dashes.length; i += 1) fadeShape(this.dashes[i]!);
  }

  destroy(): void {
    this.layer.destroy({ children: true });
    this.context.destroy();
  }
}

/**
 * The sea's bands heave as a wave runs along them, placed by their shader
 * from the calm and the waves' travel. The foam on the crests is built once per
 * sample, and each frame shows the crests where a wave stands.
 */
export class OceanView extends HeldShapesView<OceanLayout> {
  private readonly seaLayer = new Container();
  private sea: StrandMesh | undefined;
  private readonly crestLines = new Container();
  private readonly dots = new ShapePool((c) => c.circle(0, 0, dotRadius).fill({ color: 0xf7fdfb, alpha: 0.85 }));
  private readonly beads = new ShapePool((c) => c.circle(0, 0, 0.6).fill({ color: 0xf7fdfb, alpha: 0.6 }));
  private readonly foamLine = new DashPool();
  private readonly glints = new ShapePool((c) =>
    c.rect(-2.6, -0.35, 5.2, 0.7).rect(-0.35, -2.6, 0.7, 5.2).fill({ color: 0xffffff, alpha: 0.9 }).circle(0, 0, 1).fill({ color: 0xffffff, alpha: 1 }),
  );
  /** Each sample's crest lines, built for the calm `crestsCalm`; none while the sea still widens. */
  private crests: Graphics[] = [];
  private crestsCalm = Number.NaN;
  /** The foam drawn each frame while the sea widens and calms. */
  private readonly foam: Graphics;
  private foamDrawn = false;

  constructor(stroke: Stroke) {
    super(stroke, oceanLayout, 90);
    this.container.addChild(this.seaLayer);
    this.foam = this.layer();
    this.container.addChild(this.crestLines, this.foamLine.layer, this.dots.layer, this.beads.layer, this.glints.layer);
  }

  protected shape({ layout }: HeldFrame<OceanLayout>): void {
    this.sea?.destroy();
    this.sea = oceanSea(layout.points);
    if (this.sea) this.seaLayer.addChild(this.sea.mesh);
    for (const child of this.crestLines.removeChildren()) child.destroy();
    this.crests = [];
    this.crestsCalm = Number.NaN;
  }

  protected move({ layout, elapsed, reduced }: HeldFrame<OceanLayout>): void {
    const t = reduced ? stillSeconds : elapsed / 1000;
    const now = reduced ? Infinity : elapsed;
    const calm = reduced ? restingCalm : restingCalm + 0.35 * Math.exp(-Math.max(0, elapsed - layout.endTime) / 2500);
    const travel = (2 * Math.PI * t) / layout.period;
    const points = layout.points;
    let shown = 0;
    while (shown < points.length && now >= points[shown]!.time + reachLagMs) shown += 1;
    // Far on under reduced motion: every sample reached and wide.
    this.sea?.knobs(calm, travel, reduced ? 1e9 : elapsed, 0);
    this.foamLine.begin();
    this.dots.begin();
    this.beads.begin();
    this.glints.begin();
    if (shown >= 2) {
      const wide = shown === points.length && now >= points[shown - 1]!.time + reachLagMs + widenMs;
      const crestsCalm = Math.abs(calm - restingCalm) <= calmSlack ? restingCalm : calm;
      if (wide && crestsCalm !== this.crestsCalm && !(Math.abs(crestsCalm - this.crestsCalm) <= calmSlack && crestsCalm !== restingCalm)) this.buildCrests(layout, crestsCalm);
      if (!wide) this.crestsCalm = Number.NaN;
      this.showFoam(layout, shown, now, calm, travel, wide);
      this.showGlints(layout, shown, now, travel);
    } else if (this.foamDrawn) {
      this.foam.clear();
      this.foamDrawn = false;
    }
    this.foamLine.end();
    this.dots.end();
    this.beads.end();
    this.glints.end();
  }

  private widen(p: SeaPoint, now: number): number {
    return easeOutCubic(clamp((now - p.time - reachLagMs) / widenMs));
  }

  /** Traces the crest's two lines at sample b into g. */
  private traceCrest(g: Graphics, b: SeaPoint, w: number, bow: number): void {
    for (const [shift, colour, width, alpha] of [
      [3, 0x2f7fb0, 2.4, 0.3],
      [1.5, 0xb4eeee, 1.6, 0.5],
    ] as const) {
      g.moveTo(b.x + b.nx * w - b.ny * shift, b.y + b.ny * w + b.nx * shift);
      g.quadraticCurveTo(b.x - b.ny * (shift + bow), b.y + b.nx * (shift + bow), b.x - b.nx * w - b.ny * shift, b.y - b.ny * w + b.nx * shift);
      g.stroke({ color: colour, width, alpha: alpha * b.amplitude });
    }
  }

  private buildCrests(layout: OceanLayout, calm: number): void {
    for (const child of this.crestLines.removeChildren()) child.destroy();
    this.crestsCalm = calm;
    this.crests = layout.points.map((b) => {
      const g = new Graphics();
      g.alpha = 0;
      const w = b.half * 0.85;
      this.traceCrest(g, b, w, 0.25 * w * b.amplitude * calm);
      this.crestLines.addChild(g);
      return g;
    });
    if (this.foamDrawn) {
      this.foam.clear();
      this.foamDrawn = false;
    }
  }

  /** The foam where a wave stands: built crest lines once the sea is wide, else drawn this frame. */
  private showFoam(layout: OceanLayout, shown: number, now: number, calm: number, travel: number, wide: boolean): void {
    const points = layout.points;
    const held = wide && this.crests.length === points.length;
    if (!held) {
      this.foam.clear();
      this.foamDrawn = true;
    }
    let beads = 0;
    for (let i = 1; i < points.length; i += 1) {
      const crestLine = held ? this.crests[i]! : undefined;
      if (crestLine) crestLine.alpha = 0;
      if (i >= shown) continue;
      const b = points[i]!;
      const wa = (points[i - 1]!.wave - travel) / (2 * Math.PI);
      const wb = (b.wave - travel) / (2 * Math.PI);
      if (Math.floor(wa) === Math.floor(wb)) continue;
      const crest = Math.floor(wb);
      const w = b.half * this.widen(b, now) * 0.85;
      const bow = 0.25 * w * b.amplitude * calm;
      if (crestLine) crestLine.alpha = 1;
      else this.traceCrest(this.foam, b, w, bow);
      this.showFoamLine(layout.seed, crest, b, w, bow);
      for (let k = 0; k < 7; k += 1) {
        if (crestRandom(layout.seed, crest, k) < 0.3) continue;
        const u = (k / 6) * 2 - 1;
        const x = b.x + b.nx * w * u - b.ny * bow * (1 - u * u);
        const y = b.y + b.ny * w * u + b.nx * bow * (1 - u * u);
        this.dots.take(x, y, 1, (1 + 0.8 * crestRandom(layout.seed, crest, k + 7)) / dotRadius);
        if (beads < beadCap) {
          beads += 1;
          this.beads.take(x + 2 * crestRandom(layout.seed, crest, k + 14), y + 2, 1);
        }
      }
    }
  }

  /** The crest's broken foam line: the pieces its hash keeps, each a little shortened by it, along the bowed crest. */
  private showFoamLine(seed: number, crest: number, b: SeaPoint, w: number, bow: number): void {
    const alpha = 0.55 + 0.4 * b.amplitude;
    for (let k = 0; k < foamPieces; k += 1) {
      if (crestRandom(seed, crest, 40 + k) < 0.35) continue;
      const cut = 0.35 * crestRandom(seed, crest, 60 + k);
      const u0 = ((k + cut) / foamPieces) * 2 - 1;
      const u1 = ((k + 1 - cut * 0.5) / foamPieces) * 2 - 1;
      const b0 = bow * (1 - u0 * u0);
      const b1 = bow * (1 - u1 * u1);
      this.foamLine.take(b.x + b.nx * w * u0 - b.ny * b0, b.y + b.ny * w * u0 + b.nx * b0, b.x + b.nx * w * u1 - b.ny * b1, b.y + b.ny * w * u1 + b.nx * b1, alpha);
    }
  }

  /** Each glint flashes white just after a crest has passed it. */
  private showGlints(layout: OceanLayout, shown: number, now: number, travel: number): void {
    for (const glint of layout.glints) {
      if (glint.index >= shown) continue;
      const p = layout.points[glint.index]!;
      const passed = (p.wave - travel) / (2 * Math.PI);
      const share = (passed - Math.floor(passed)) / glintShare;
      if (share >= 1) continue;
      const g = Math.sin(Math.PI * share);
      const across = glint.across * p.half * this.widen(p, now);
      this.glints.take(p.x + p.nx * across, p.y + p.ny * across, 0.9 * g, 0.6 + 0.5 * g);
    }
  }

  override destroy(): void {
    this.sea?.destroy();
    this.foamLine.destroy();
    this.dots.destroy();
    this.beads.destroy();
    this.glints.destroy();
    super.destroy();
  }
}
