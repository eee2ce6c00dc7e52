import { Container, Graphics, Sprite, type Texture } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { discTexturePx, DiscTextures } from '../drawing/DiscTextures';
import { DrawingLayer } from '../drawing/DrawingLayer';
import { easeOutBack } from '../drawing/easing';
import { HeldPictures } from '../drawing/HeldPicture';
import { mixColour } from '../drawing/mixColour';
import { lanternLayout, type Lantern, type LanternLayout } from './lanternLayout';
import { showIfDrawn } from './metalScheme';
import { PosedMetalView } from './PosedMetalView';
import { HoldTimes } from './restingGroups';

/** A lantern is grown and lit this long after its birth, ms. */
const litMs = 910;
const metals = { brass: [0x9c6e2e, 0xe4b653, 0xfff1bf], bronze: [0x7f5636, 0xc28f5c, 0xf6d6a6] } as const;

interface LanternNode {
  readonly node: Container;
  /** Eight discs of one disc texture, so that they batch with every other lantern's. */
  readonly halo: Container;
  /** The chain and the body, held as one picture once lit. */
  readonly frame: Container;
  readonly chain: Graphics;
  readonly body: Graphics;
  readonly flame: Graphics;
  /** The body is drawn lit and grown, and left alone. */
  done: boolean;
}

/** Draws the lantern below its hanging point at (0, 0): chain, cap, glass, base; u how lit, k the chain's share; `dot` the halo's disc. */
function drawLantern(n: LanternNode, l: Lantern, u: number, chainShare: number, dot: Texture): void {
  const [dark, mid, bright] = l.bronze ? metals.bronze : metals.brass;
  const S = l.size;
  const chain = l.chain * chainShare;
  n.chain.clear();
  for (let y = 0, k = 0; y < chain; y += 0.9 * S * 0.5, k += 1) {
    if (k % 2 === 0) n.chain.ellipse(0, y + 0.22 * S, 0.16 * S, 0.26 * S).stroke({ color: mid, width: 0.8 });
    else
      n.chain
        .moveTo(0, y)
        .lineTo(0, y + 0.45 * S)
        .stroke({ color: dark, width: 1.1 });
  }
  n.chain.visible = chain > 0.5;
  const b = n.body;
  b.clear();
  const top = chain;
  const h = 1.6 * S * l.tall;
  const cap = 0.45 * S;
  b.poly([-0.55 * S, top + cap, 0, top, 0.55 * S, top + cap])
    .fill(mid)
    .stroke({ color: dark, width: 0.8 });
  b.circle(0, top, 0.14 * S).fill(bright);
  const g0 = top + cap;
  const glass = [-0.5 * S, g0, 0.5 * S, g0, 0.62 * S, g0 + h, -0.62 * S, g0 + h];
  b.poly(glass)
    .fill({ color: mixColour(0xdcecf1, 0xffd06e, u), alpha: 0.85 })
    .stroke({ color: dark, width: 0.9 });
  b.ellipse(0, g0 + 0.58 * h, 0.42 * S, 0.4 * h).fill({ color: mixColour(0xf2fafc, 0xffe9a6, u), alpha: 0.45 + 0.4 * u });
  b.moveTo(-0.38 * S, g0 + 0.15 * h)
    .lineTo(-0.46 * S, g0 + 0.85 * h)
    .stroke({ color: 0xffffff, width: 0.12 * S, alpha: 0.55, cap: 'round' });
  for (const x of [-0.56, 0, 0.56]) b.moveTo(x * S * 0.9, g0).lineTo(x * S * 1.1, g0 + h);
  b.stroke({ color: dark, width: 0.7, alpha: 0.8 });
  b.rect(-0.7 * S, g0 + h, 1.4 * S, 0.28 * S)
    .fill(mid)
    .stroke({ color: dark, width: 0.8 });
  b.rect(-0.5 * S, g0 + h + 0.28 * S, S, 0.14 * S).fill(dark);
  b.moveTo(-0.6 * S, g0 + h + 0.06 * S)
    .lineTo(0.2 * S, g0 + h + 0.06 * S)
    .stroke({ color: bright, width: 0.6 });
  if (l.bracket) {
    // A wall bracket: a plate and an arm out to the hook.
    b.rect(-1.6 * S, -0.5 * S, 0.3 * S, 1.4 * S).fill(dark);
    b.moveTo(-1.3 * S, 0)
      .lineTo(0, 0)
      .stroke({ color: dark, width: 1.4 });
    b.moveTo(-1.3 * S, 0.7 * S)
      .quadraticCurveTo(-0.6 * S, 0.6 * S, -0.3 * S, 0)
      .stroke({ color: mid, width: 1 });
  }
  const halo = n.halo.children as Sprite[];
  for (let k = 0; k < 8; k += 1) {
    let disc = halo[k];
    if (!disc) disc = n.halo.addChild(new Sprite({ texture: dot, anchor: 0.5 }));
    else if (disc.texture !== dot) disc.texture = dot;
    disc.scale.set((2 * S * (0.6 + 0.42 * k)) / discTexturePx);
    disc.tint = mixColour(0xffc65c, 0xffe7a0, k / 7);
    disc.alpha = 0.042 * l.light * u;
  }
  n.halo.position.set(0, g0 + 0.6 * h);
  n.flame.clear();
  if (u > 0) {
    const f = 0.55 * S * (0.4 + 0.6 * u);
    n.flame.ellipse(0, -f * 0.5, 0.34 * f, f).fill({ color: 0xffb347, alpha: 0.9 * u });
    n.flame.ellipse(0, -f * 0.4, 0.22 * f, 0.7 * f).fill({ color: 0xffd975, alpha: u });
    n.flame.ellipse(0, -f * 0.3, 0.1 * f, 0.35 * f).fill({ color: 0xfffbe6, alpha: u });
  }
  n.flame.position.set(0, g0 + 0.78 * h);
}

/** The cord's lines, bottom first: colour, width, alpha and shift down, px. */
const cordLines = [
  [0x9c7442, 1.6, 0.45, 0.5],
  [0xcfa763, 1.1, 0.9, 0],
  [0xffeab6, 0.6, 0.7, -0.5],
] as const;
/** Segments of the cord in one piece. */
const cordPiece = 24;

/** Lanterns hanging from a cord along the stroke, swaying and flickering. */
export class LanternView extends PosedMetalView<Lantern, LanternLayout> {
  private readonly cord = new Container();
  private readonly lanterns = new Container();
  private nodes: LanternNode[] = [];
  private drawn: readonly Lantern[] = [];
  private cordShown = -1;
  /** A lit lantern's frame and flame, each kept as a texture while it sways and flickers by its transform. */
  private readonly pictures = new HeldPictures(1);
  private ownDiscs: DiscTextures | undefined;
  private readonly holding = new HoldTimes();

  constructor(stroke: Stroke) {
    super(stroke, lanternLayout);
    this.container.addChild(this.cord, this.lanterns);
  }

  protected pose(e: number, _worldTime: number, reducedMotion: boolean): void {
    const layout = this.layout;
    const items = layout.items;
    this.drawCord(e, reducedMotion);
    const s = e / 1000;
    const holding = this.holding.due(this.container);
    for (let i = 0; i < items.length; i += 1) {
      const l = items[i]!;
      const n = this.nodes[i]!;
      const t = e - l.bornAt;
      n.node.visible = t >= 0 || reducedMotion;
      if (!n.node.visible) continue;
      const c = reducedMotion ? 1 : clamp(t / 420);
      const u = reducedMotion ? 1 : clamp((t - 260) / 650);
      if (!n.done) {
        this.pictures.release(n.frame);
        this.pictures.release(n.flame);
        drawLantern(n, l, u, 0.4 + 0.6 * clamp(1.2 * c), this.dot());
        n.done = reducedMotion || t >= litMs;
        if (n.done) this.holding.changed();
      }
      if (n.done && (holding || !n.frame.isCachedAsTexture)) {
        this.pictures.hold(n.frame, true);
        this.pictures.hold(n.flame, true);
      }
      n.node.position.set(l.x, l.y);
      n.node.scale.set(0.5 + 0.5 * clamp(easeOutBack(c, 2.4, 1.4), 0, 1.15));
      const swing = reducedMotion
        ? 0
        : l.lean * Math.exp(-t / 1150) * Math.cos((l.swingRate * t) / 1000) + 0.05 * Math.sin(0.9 * s + l.sway) + 0.018 * Math.sin(1.7 * s + 2 * l.sway);
      n.node.rotation = swing;
      const flicker = reducedMotion ? 1 : 1 + 0.1 * Math.sin(8.3 * s + l.flicker) + 0.07 * Math.sin(13.7 * s + 2 * l.flicker) + 0.04 * Math.sin(21.3 * s + 3 * l.flicker);
      n.flame.scale.set(1, flicker);
      // The flame leans against the swing.
      n.flame.rotation = -0.6 * swing;
      n.halo.alpha = reducedMotion ? 1 : 0.85 + 0.15 * flicker;
    }
  }

  /**
   * The cord is redrawn only when another of its points is revealed, in
   * pieces of a few points each, so that every piece is small enough to be
   * drawn in the batch of the lanterns. Its three lines stay in their order,
   * each ending square half a width past its ends as a round end of so thin
   * a line shows.
   */
  private drawCord(e: number, reduced: boolean): void {
    const cord = this.layout.cord;
    let shown = 0;
    if (reduced) shown = cord.length;
    else while (shown < cord.length && cord[shown]!.time <= e) shown += 1;
    if (shown === this.cordShown) return;
    this.cordShown = shown;
    const pieces = shown >= 2 ? Math.ceil((shown - 1) / cordPiece) : 0;
    const shapes = this.cord.children as Graphics[];
    while (shapes.length < 3 * pieces) this.cord.addChild(new Graphics());
    for (const g of shapes) g.clear();
    cordLines.forEach(([color, width, alpha, shift], line) => {
      for (let k = 0; k < pieces; k += 1) {
        const g = shapes[line * pieces + k]!;
        const from = k * cordPiece;
        const to = Math.min(shown - 1, from + cordPiece);
        for (let i = from; i <= to; i += 1) {
          const p = cord[i]!;
          // The cord's own ends reach half a width past its first and last points.
          const end = i === 0 ? cord[1]! : i === shown - 1 ? cord[i - 1]! : undefined;
          const out = end ? width / 2 / (Math.hypot(p.x - end.x, p.y - end.y) || 1) : 0;
          const x = p.x + (end ? (p.x - end.x) * out : 0);
          const y = p.y + shift + (end ? (p.y - end.y) * out : 0);
          if (i === from) g.moveTo(x, y);
          else g.lineTo(x, y);
        }
        g.stroke({ color, width, alpha, join: 'round', cap: 'butt' });
      }
    });
    for (const g of shapes) showIfDrawn(g);
  }

  /** The disc texture of the drawing layer the view hangs in; one of its own in no layer. */
  private dot(): Texture {
    const layer = DrawingLayer.of(this.container);
    return (layer && !layer.discs.destroyed ? layer.discs : (this.ownDiscs ??= new DiscTextures())).texture('dot');
  }

  override destroy(): void {
    super.destroy();
    this.ownDiscs?.destroy();
  }

  /** Nodes only grow in number; a lantern that the new layout keeps as it was keeps its drawing. */
  protected rebuild(): void {
    const items = this.layout.items;
    items.forEach((l, i) => {
      let n = this.nodes[i];
      if (!n) {
        const node = new Container();
        n = { node, halo: new Container(), frame: new Container(), chain: new Graphics(), body: new Graphics(), flame: new Graphics(), done: false };
        n.frame.addChild(n.chain, n.body);
        node.addChild(n.halo, n.frame, n.flame);
        this.lanterns.addChild(node);
        this.nodes.push(n);
      }
      const was = this.drawn[i];
      if (!was || was.x !== l.x || was.y !== l.y || was.size !== l.size || was.bornAt !== l.bornAt) n.done = false;
    });
    for (let i = items.length; i < this.nodes.length; i += 1) {
      this.nodes[i]!.node.visible = false;
      this.nodes[i]!.done = false;
    }
    this.drawn = items;
    this.cordShown = -1;
  }
}
