import { Container, Graphics, GraphicsContext } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { banyanLayout, rootGrowth, type Banyan } from './banyanLayout';
import { crownLobe } from './treeDrawing';
import { shadow, topDown, type CrownPalette } from './treePaint';
import { ShapeFrames } from './ShapeFrames';
import { TreeView, type CrownSprite } from './TreeView';

const palettes: readonly CrownPalette[] = [
  { main: 0x56905a, dark: 0x356a42, light: 0x82bc78 },
  { main: 0x5e9858, dark: 0x3a7040, light: 0x8cc47a },
  { main: 0x4c8a60, dark: 0x2f6246, light: 0x78b88a },
];
const bark = 0x8a7664;
const barkShade = 0x54463a;
const barkLight = 0xb8a690;
const rootTip = 0xcdd8a0;
const underside = 0x1f3a28;
const rootPoints = 9;
/** Steps of its growth a growing root is traced at; between them it is stretched, its width then under 0.1 px off. */
const growSteps = 8;

/** The flared trunk of fused stems. */
export function paintBanyanTrunk(g: Graphics, t: Banyan): void {
  shadow(g, 0.08 * t.w, 2, 0.46 * t.w, 6);
  const h = t.trunk;
  const gi = t.girth;
  const outline = [-2.4 * gi, 0, -1.1 * gi, -0.35 * h, -0.9 * gi, -h, 0.9 * gi, -h, 1.1 * gi, -0.35 * h, 2.4 * gi, 0];
  g.poly(outline, true).fill(bark).stroke({ color: barkShade, width: 1, alpha: 0.55, join: 'round' });
  [-0.55, -0.2, 0.2, 0.55].forEach((off, j) => {
    const lump = t.lumps[j]!;
    const bend = t.lumps[j + 1]!;
    const x0 = off * 1.4 * gi + 1.2 * lump;
    const x1 = off * 0.55 * gi + 1.2 * lump;
    const cx = off * 0.7 * gi + 4 * bend;
    for (const [dx, colour, width, alpha] of [
      [0, barkShade, 1.4, 0.5],
      [1.6, barkLight, 0.9, 0.4],
    ] as const) {
      g.moveTo(x0 + dx, 0)
        .quadraticCurveTo(cx + dx, -0.4 * h, x1 + dx, -0.95 * h)
        .stroke({ color: colour, width, alpha, cap: 'round' });
    }
  });
  g.poly([0.35 * gi, 0, 0.3 * gi, -h, 0.9 * gi, -h, 1.1 * gi, -0.35 * h, 2.4 * gi, 0], true).fill({ color: barkShade, alpha: 0.3 });
}

/** The wide, low crown: limbs spreading sideways, a wide base and lobes across it. */
export function paintBanyanCrown(g: Graphics, t: Banyan): void {
  const pal = palettes[t.tone]!;
  const Hc = t.h - t.trunk;
  const D = t.w / 2;
  for (const l of t.limbs) {
    const R = l.reach * t.w;
    const ex = R * Math.sin(l.angle);
    const ey = -0.55 * R * Math.cos(l.angle);
    const cx = 0.5 * ex + 4 * l.bend;
    const cy = 0.5 * ey - 3;
    g.moveTo(0, 2)
      .quadraticCurveTo(cx, cy, ex, ey)
      .stroke({ color: barkShade, width: 0.55 * t.girth, cap: 'round' });
    g.moveTo(0, 2)
      .quadraticCurveTo(cx, cy, ex, ey)
      .stroke({ color: bark, width: 0.4 * t.girth, cap: 'round' });
  }
  g.ellipse(0, -0.5 * Hc, 0.96 * D, 0.56 * Hc).fill(pal.dark);
  for (const l of topDown(t.lobes)) {
    const L = mixColour(pal.dark, pal.main, Math.min(1, 0.6 * l.shade + 0.3 * l.v));
    crownLobe(g, l.u * D, -Hc * (0.88 * l.v - 0.02), l.r * t.w, l.u, { ring: mixColour(pal.dark, L, 0.55), centre: L, light: pal.light, lightAlpha: 0.22 + 0.3 * l.v });
  }
  g.ellipse(0.05 * D, -0.1 * Hc, 0.8 * D, 0.13 * Hc).fill({ color: underside, alpha: 0.22 });
}

/** Banyans: fused trunks under wide crowns whose aerial roots grow down to the ground and take root. */
export class BanyanView extends TreeView<Banyan> {
  /** The aerial roots of every tree, above all trees: a root's growing shape, its tip, and its two rooted halves. */
  readonly roots = new Container();
  private readonly pieces: RootPiece[] = [];
  private readonly xs = new Float64Array(rootPoints);
  private readonly ys = new Float64Array(rootPoints);
  /** A growing root's pale tip, of radius 1 px. */
  private readonly tipShape = new GraphicsContext().circle(0, 0, 1).fill({ color: rootTip, alpha: 0.9 });
  /** What a growing shape holds while it has no steps traced. */
  private readonly noShape = new GraphicsContext();

  constructor(stroke: Stroke) {
    super(stroke, 'banyan', banyanLayout, false);
    this.container.addChild(this.roots);
  }

  get banyans(): readonly Banyan[] {
    return this.layout.trees;
  }

  protected key(t: Banyan): string {
    return `${t.x}|${t.h}|${t.tone}|${t.roots.length}`;
  }

  protected paint(sprite: CrownSprite, t: Banyan): void {
    paintBanyanTrunk(sprite.trunk.clear(), t);
    paintBanyanCrown(sprite.art.clear(), t);
  }

  protected override drawLife(age: number, reduced: boolean): void {
    this.drawRoots(age, reduced);
  }

  /**
   * The aerial roots of the grown banyans (of every one under reduced motion,
   * rooted at once), one piece per root of the layout. A growing root shows
   * the step of its growth traced once, stretched to its length and sheared
   * by its swing at the tip; a rooted one is drawn once in two halves that
   * meet at its middle, and sways by shearing each half from its own end.
   */
  drawRoots(age: number, reduced: boolean): void {
    const T = reduced ? 0 : age / 1000;
    let n = 0;
    let shown = false;
    for (const t of this.layout.trees) {
      const grownTree = reduced || this.grown(t, age);
      const tau = age - t.bornAt - this.row.growMs;
      const Hc = t.h - t.trunk;
      const D = t.w / 2;
      for (const root of t.roots) {
        if (n === this.pieces.length) this.pieces.push(newRootPiece(this.roots, this.tipShape));
        const piece = this.pieces[n]!;
        n += 1;
        const grow = grownTree ? rootGrowth(root, tau, reduced) : 0;
        const rooted = grow >= 1;
        piece.upper.visible = piece.lower.visible = rooted;
        piece.growing.visible = piece.tip.visible = grow > 0 && !rooted;
        if (grow <= 0) continue;
        shown = true;
        const tx = t.x + 0.8 * root.u * D;
        const ty = t.y - t.trunk - 0.1 * Hc + 0.1 * Hc * root.u * root.u;
        const drop = t.y - ty;
        const wave = reduced ? 0 : Math.sin(1.4 * root.wave * T + root.phase - 0.01 * tx) * (rooted ? 1.2 : 5);
        // The rooted halves are drawn when the root starts, so that taking root only shows them.
        const fresh = piece.at !== tx || piece.drop !== drop || piece.kink !== root.kink || piece.thick !== root.thick;
        if (fresh) {
          piece.at = tx;
          piece.drop = drop;
          piece.kink = root.kink;
          piece.thick = root.thick;
          this.drawRooted(piece, tx, ty, drop, root.kink, root.thick);
        }
        if (rooted) {
          if (piece.frames) {
            this.releaseArt(piece.growing);
            piece.growing.context = this.noShape;
            piece.frames.destroy();
            piece.frames = undefined;
          }
          shear(piece.upper, wave / (drop / 2));
          shear(piece.lower, -wave / (drop / 2));
          continue;
        }
        if (!piece.frames || fresh) {
          this.releaseArt(piece.growing);
          piece.growing.context = this.noShape;
          piece.frames?.destroy();
          piece.frames = this.growingFrames(drop, root.kink, root.thick);
        }
        this.placeGrowing(piece, piece.frames, tx, ty, drop, grow, wave, root.thick);
      }
    }
    for (let i = n; i < this.pieces.length; i += 1) {
      const piece = this.pieces[i]!;
      piece.upper.visible = piece.lower.visible = piece.growing.visible = piece.tip.visible = false;
    }
    this.roots.visible = shown;
  }

  /** A growing root round its top at steps (i + 1) / growSteps of its growth: hanging still, as thick as at that step. */
  private growingFrames(drop: number, kink: number, thick: number): ShapeFrames {
    const { xs, ys } = this;
    return new ShapeFrames(growSteps, (g, k) => {
      const grow = (1 + k * (growSteps - 1)) / growSteps;
      for (let i = 0; i < rootPoints; i += 1) {
        const q = i / (rootPoints - 1);
        xs[i] = kink * Math.sin(Math.PI * q);
        ys[i] = drop * grow * q;
      }
      rootLines(g, xs, ys, 0, rootPoints, thick * (0.35 + 0.25 * grow));
    });
  }

  /**
   * A root still growing down from (tx, ty) at growth `grow`: the step at or
   * above it stretched to its length, its tip swung sideways by `wave` px.
   */
  private placeGrowing(piece: RootPiece, frames: ShapeFrames, tx: number, ty: number, drop: number, grow: number, wave: number, thick: number): void {
    const step = Math.min(growSteps, Math.max(1, Math.ceil(grow * growSteps - 1e-9)));
    const g = piece.growing;
    const frame = frames.at((step - 1) / (growSteps - 1));
    if (g.context !== frame) {
      this.releaseArt(g);
      g.context = frame;
    }
    // Between its steps a growing root is only stretched and sheared: its texture follows.
    this.holdArt(g, true);
    g.position.set(tx, ty);
    const k = wave / (drop * grow);
    g.skew.x = Math.atan(k);
    g.scale.y = ((grow * growSteps) / step) * Math.sqrt(1 + k * k);
    const r = Math.max(0.8, 0.55 * thick * (0.35 + 0.25 * grow));
    piece.tip.position.set(tx + wave, ty + drop * grow);
    piece.tip.scale.set(r);
  }

  /** A rooted root hanging still: its upper half round its top, its lower half and flared foot round its foot. */
  private drawRooted(piece: RootPiece, tx: number, ty: number, drop: number, kink: number, k: number): void {
    const { xs, ys } = this;
    const fy = ty + drop;
    for (let i = 0; i < rootPoints; i += 1) {
      const q = i / (rootPoints - 1);
      xs[i] = kink * Math.sin(Math.PI * q);
      ys[i] = drop * q;
    }
    const upper = piece.upper.clear();
    upper.position.set(tx, ty);
    rootLines(upper, xs, ys, 0, middle + 1, k);
    for (let i = 0; i < rootPoints; i += 1) ys[i] = ys[i]! - drop;
    const lower = piece.lower.clear();
    lower.position.set(tx, fy);
    rootLines(lower, xs, ys, middle, rootPoints, k);
    const fx = xs[rootPoints - 1]!;
    lower.ellipse(fx + 1, 1, 2.2 * k, 1.6).fill({ color: 0x3f3a30, alpha: 0.15 });
    lower.poly([fx - 1.7 * k, 0, fx - 0.6 * k, -6, fx + 0.6 * k, -6, fx + 1.7 * k, 0], true).fill({ color: bark, alpha: 0.95 });
  }

  override destroy(): void {
    super.destroy();
    for (const piece of this.pieces) piece.frames?.destroy();
    this.tipShape.destroy();
    this.noShape.destroy();
  }
}

/** The point of a root where its two halves meet. */
const middle = (rootPoints - 1) / 2;

/** One aerial root's shapes, and the root (its top x, drop, kink and thickness, px) they were drawn for. */
interface RootPiece {
  readonly upper: Graphics;
  readonly lower: Graphics;
  readonly growing: Graphics;
  readonly tip: Graphics;
  frames: ShapeFrames | undefined;
  at: number;
  drop: number;
  kink: number;
  thick: number;
}

function newRootPiece(parent: Container, tip: GraphicsContext): RootPiece {
  const piece = { upper: new Graphics(), lower: new Graphics(), growing: new Graphics(), tip: new Graphics(tip), frames: undefined, at: Number.NaN, drop: 0, kink: 0, thick: 0 };
  parent.addChild(piece.growing, piece.tip, piece.upper, piece.lower);
  return piece;
}

/** Shears a half root so that a point `1 / k` px along it from its own end moves 1 px sideways. */
function shear(g: Graphics, k: number): void {
  g.skew.x = Math.atan(k);
  g.scale.y = Math.sqrt(1 + k * k);
}

/** A root's shade, bark and (when thick) light lines through points `from` to `to` (not included) of xs, ys, k px thick. */
function rootLines(g: Graphics | GraphicsContext, xs: Float64Array, ys: Float64Array, from: number, to: number, k: number): void {
  const line = (dx: number, colour: number, width: number, alpha: number, cap: 'round' | 'butt') => {
    g.moveTo(xs[from]! + dx, ys[from]!);
    for (let i = from + 1; i < to; i += 1) g.lineTo(xs[i]! + dx, ys[i]!);
    g.stroke({ color: colour, width, alpha, cap, join: 'round' });
  };
  // A whole root ends round; the halves of a rooted one meet square, so that they do not overlap.
  const cap = from === 0 && to === rootPoints ? 'round' : 'butt';
  line(0, barkShade, k + 1.6, 0.6, cap);
  line(0, mixColour(bark, barkLight, 0.2), k, 1, cap);
  if (k > 2) line(-0.2 * k, barkLight, Math.max(0.6, 0.3 * k), 0.6, cap);
}
