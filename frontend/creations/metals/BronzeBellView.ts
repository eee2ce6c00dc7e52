import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { HeldPictures } from '../drawing/HeldPicture';
import { mixColour } from '../drawing/mixColour';
import { bellProfile, bronzeBellLayout, type Bell, type BronzeBellLayout } from './bronzeBellLayout';
import { showIfDrawn } from './metalScheme';
import { GlintSprite } from './glintSprite';
import { PosedMetalView } from './PosedMetalView';
import { HoldTimes } from './restingGroups';

const ringSpreadS = 1.2;
const ringingS = 2.4;
const shape = bellProfile();

/** The bell body round its hanger at (0, 0), and its clapper as a child that turns on its own. */
function buildBell(bell: Bell): Container {
  const node = new Container();
  const g = new Graphics();
  const clapper = new Graphics();
  const { r } = bell;
  const body = mixColour(0xcb8d4c, 0xeabf73, 0.8 * bell.honey);
  const light = mixColour(body, 0xfff2cf, 0.55);
  const dark = mixColour(body, 0x80502a, 0.38);
  const top = 0.36 * r;
  const tall = 1.7 * r;
  const side = (sign: number) => shape.map((p) => [sign * p.w * r, top + p.h * tall] as const);
  const outline = [...side(-1), ...side(1).reverse()].flat();
  g.circle(0, top * 0.45, top * 0.55).stroke({ color: 0x8a5a2d, width: Math.max(1.2, 0.12 * r) });
  g.poly(outline).fill(body).stroke({ color: 0x8a5a2d, width: 1 });
  // The shaded half lies away from the upper-left light.
  g.poly([
    ...side(1)
      .map(([x, y]) => [x * 0.35, y])
      .flat(),
    ...side(1).reverse().flat(),
  ]).fill({ color: dark, alpha: 0.7 });
  g.poly([
    ...side(-1)
      .map(([x, y]) => [x * 0.75, y])
      .flat(),
    ...side(-1)
      .reverse()
      .map(([x, y]) => [x * 0.45, y])
      .flat(),
  ]).fill({ color: light, alpha: 0.8 });
  for (const k of [0.7, 0.8]) g.moveTo(-r * (0.7 + 0.25 * k), top + k * tall).lineTo(r * (0.7 + 0.25 * k), top + k * tall);
  g.stroke({ color: dark, width: 0.9 });
  g.ellipse(0, top + tall, r, 0.18 * r)
    .fill(dark)
    .stroke({ color: 0x8a5a2d, width: 1 });
  for (const f of bell.flecks) g.circle(f.u * r * 0.8, top + f.v * tall, 0.08 * r + 0.4).fill({ color: 0x89a67d, alpha: 0.8 });
  g.moveTo(-0.45 * r, top + 0.25 * tall)
    .lineTo(-0.58 * r, top + 0.75 * tall)
    .stroke({ color: 0xffffff, width: 0.12 * r, alpha: 0.55, cap: 'round' });
  clapper
    .moveTo(0, 0)
    .lineTo(0, tall * 0.92)
    .stroke({ color: 0x80502a, width: Math.max(1, 0.08 * r) });
  clapper
    // A few px across: twelve sides are round.
    .regularPoly(0, tall * 0.92, 0.16 * r, 12)
    .fill(dark)
    .stroke({ color: 0x8a5a2d, width: 0.8 });
  clapper.position.set(0, top + 0.1 * r);
  node.addChild(clapper, g);
  return node;
}

/** Bells that drop onto the stroke, swing and ring. */
export class BronzeBellView extends PosedMetalView<Bell, BronzeBellLayout> {
  private readonly bells = new Container();
  private readonly rings = new Graphics();
  /** Whether rings were drawn in the last frame, so a quiet frame clears them only once. */
  private ringing = true;
  /** Each bell's glint, built once and shown by place and strength. */
  private readonly glintNode = new Container();
  private glints: GlintSprite[] = [];
  private madeFor: readonly Bell[] = [];
  /** Each bell's body, drawn once and kept as a texture while it drops, swings and squashes. */
  private readonly pictures = new HeldPictures(1);
  private readonly holding = new HoldTimes();

  constructor(stroke: Stroke) {
    super(stroke, bronzeBellLayout);
    this.container.addChild(this.bells, this.rings, this.glintNode);
  }

  protected pose(e: number, _worldTime: number, reducedMotion: boolean): void {
    const layout = this.layout;
    const bells = layout.items;
    const s = e / 1000;
    let ringing = false;
    for (let i = 0; i < bells.length; i += 1) {
      const bell = bells[i]!;
      const c = clamp((e - bell.bornAt) / bell.dropMs);
      if (!reducedMotion && c >= 1 && Math.max(0, (e - bell.bornAt - bell.dropMs) / 1000) < ringingS + ringSpreadS) ringing = true;
    }
    const holding = this.holding.due(this.container);
    if (ringing || this.ringing) this.rings.clear();
    this.ringing = ringing;
    for (let i = 0; i < bells.length; i += 1) {
      const bell = bells[i]!;
      const glint = this.glints[i]!;
      glint.hide();
      const node = this.bells.children[i]!;
      const clapper = node.children[0]!;
      const age = e - bell.bornAt;
      node.visible = age >= 0;
      if (age < 0) continue;
      const body = node.children[1]!;
      if (holding || !body.isCachedAsTexture) this.pictures.hold(body, true);
      if (reducedMotion) {
        node.position.set(bell.x, bell.y);
        node.rotation = 0;
        node.scale.set(1);
        node.alpha = 1;
        clapper.rotation = 0;
        continue;
      }
      const c = clamp(age / bell.dropMs);
      node.alpha = clamp(3 * c);
      const g = Math.max(0, (age - bell.dropMs) / 1000);
      const omega = 7.2 - 0.17 * bell.r;
      const idle = 0.07 * Math.sin(0.85 * s + bell.phase) * clamp(g / 1.5);
      const swing = c < 1 ? 0 : bell.swing * Math.exp(-g / 1.8) * Math.sin(omega * g) + idle;
      const squash = c < 1 ? 0 : Math.exp(-12 * g);
      node.position.set(bell.x, bell.y - 3.4 * bell.r * (1 - c * c));
      node.rotation = swing;
      node.scale.set(1 + 0.07 * squash, 1 - 0.09 * squash);
      clapper.rotation = c < 1 ? 0 : -(bell.swing * Math.exp(-g / 1.4) * Math.sin(omega * g - 1.1) * 1.7) - 0.9 * idle;
      if (c >= 1 && g < ringingS + ringSpreadS) this.drawRings(bell, g, swing);
      if (g >= 0.8) {
        const q = ((s + bell.phase) % bell.glintPeriod) / bell.glintPeriod;
        if (q < 0.07) {
          const lx = bell.x + Math.cos(swing + Math.PI / 2) * 0.7 * bell.r - 0.55 * bell.r;
          glint.show(lx, bell.y + 0.6 * bell.r, Math.sin((q / 0.07) * Math.PI));
        }
      }
    }
    if (ringing) showIfDrawn(this.rings);
    else this.rings.visible = false;
  }

  /** Sound rings spreading from the lip as flat ellipses. */
  private drawRings(bell: Bell, g: number, swing: number): void {
    const count = bell.r > 13 || Math.abs(bell.swing) > 0.4 ? 3 : 2;
    const lipY = bell.y + (0.36 + 1.7) * bell.r;
    const lipX = bell.x - Math.sin(swing) * 2.06 * bell.r;
    for (let k = 0; k < count; k += 1) {
      const t = (g - 0.22 * k) / ringSpreadS;
      if (t <= 0 || t >= 1 || g - 0.22 * k > ringingS) continue;
      const rx = bell.r * (1 + 1.6 * t);
      const alpha = (1 - t) * 0.7;
      this.rings.ellipse(lipX, lipY, rx, 0.22 * rx).stroke({ color: 0xf0c068, width: 1.4, alpha });
      this.rings.ellipse(lipX, lipY - 0.5, rx * 0.96, 0.2 * rx).stroke({ color: 0xfff2cf, width: 0.7, alpha });
    }
  }

  /** Each bell is built once; a bell the new layout keeps as it was keeps its node. */
  protected rebuild(): void {
    const items = this.layout.items;
    const same = (a: Bell | undefined, b: Bell) => a !== undefined && a.x === b.x && a.y === b.y && a.r === b.r && a.phase === b.phase;
    let keep = 0;
    while (keep < items.length && same(this.madeFor[keep], items[keep]!)) keep += 1;
    if (keep < this.bells.children.length) for (const child of this.bells.removeChildren(keep)) child.destroy({ children: true });
    for (const bell of items.slice(keep)) this.bells.addChild(buildBell(bell));
    this.madeFor = items;
    this.holding.changed();
    for (const child of this.glintNode.removeChildren()) child.destroy({ children: true });
    this.glints = items.map((bell) => {
      const glint = new GlintSprite(2 + 0.1 * bell.r, 1, 3 + 0.2 * bell.r);
      this.glintNode.addChild(glint.node);
      return glint;
    });
  }
}
