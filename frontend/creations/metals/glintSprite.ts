import { Container, Graphics } from 'pixi.js';

/** The radius the sprite's discs are traced at, px; scaled to the size shown. */
const traced = 10;

/**
 * The glintStar of metalScheme built once and shown at any place, size and
 * strength by position, scale and alpha: a halo, a core and a cross whose
 * bars grow with the strength while keeping their width.
 */
export class GlintSprite {
  readonly node = new Container();
  private readonly halo: Graphics;
  private readonly core: Graphics;
  private readonly across: Graphics;
  private readonly down: Graphics;

  constructor(
    private haloSize: number,
    private coreSize: number,
    private crossSize: number,
    haloColour = 0xfff8ec,
  ) {
    this.halo = new Graphics().circle(0, 0, traced).fill({ color: haloColour, alpha: 0.2 });
    this.core = new Graphics().circle(0, 0, traced).fill({ color: 0xffffff, alpha: 1 });
    // Bars of half-length 1 with square ends, stretched along their length: the round ends of
    // glintStar's bars reach half the width past them.
    this.across = new Graphics().moveTo(-1, 0).lineTo(1, 0).stroke({ color: 0xffffff, width: 0.8, alpha: 1, cap: 'butt' });
    this.down = new Graphics().moveTo(0, -1).lineTo(0, 1).stroke({ color: 0xffffff, width: 0.8, alpha: 1, cap: 'butt' });
    this.node.addChild(this.halo, this.core, this.across, this.down);
    this.node.visible = false;
  }

  /** Radii of the halo and core and the cross's half-size at full strength, px. */
  resize(halo: number, core: number, cross: number): void {
    this.haloSize = halo;
    this.coreSize = core;
    this.crossSize = cross;
  }

  /** Shows the glint at (x, y) with `strength` (hidden at 0.01 or less, as glintStar draws nothing then). */
  show(x: number, y: number, strength: number): void {
    this.node.visible = strength > 0.01;
    if (!this.node.visible) return;
    this.node.position.set(x, y);
    const a = Math.min(1, strength);
    this.halo.alpha = strength;
    this.core.alpha = a;
    this.across.alpha = a;
    this.down.alpha = a;
    this.halo.scale.set(this.haloSize / traced);
    this.core.scale.set(this.coreSize / traced);
    const half = this.crossSize * strength + 0.4;
    this.across.scale.x = half;
    this.down.scale.y = half;
  }

  hide(): void {
    this.node.visible = false;
  }
}
