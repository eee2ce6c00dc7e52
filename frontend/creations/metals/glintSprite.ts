import { Container, Graphics } from 'pixi.js';

/**
 * The glintStar of metalScheme built once round (0, 0) and shown at any
 * place and strength by position, scale and alpha: a halo, a core and a
 * cross whose bars grow with the strength while keeping their width.
 */
export class GlintSprite {
  readonly node = new Container();
  private readonly halo: Graphics;
  private readonly core: Graphics;
  private readonly across: Graphics;
  private readonly down: Graphics;

  constructor(halo: number, core: number, cross: number, haloColour = 0xfff8ec) {
    this.halo = new Graphics().circle(0, 0, halo).fill({ color: haloColour, alpha: 0.2 });
    this.core = new Graphics().circle(0, 0, core).fill({ color: 0xffffff, alpha: 1 });
    this.across = new Graphics().moveTo(-cross, 0).lineTo(cross, 0).stroke({ color: 0xffffff, width: 0.8, alpha: 1, cap: 'round' });
    this.down = new Graphics().moveTo(0, -cross).lineTo(0, cross).stroke({ color: 0xffffff, width: 0.8, alpha: 1, cap: 'round' });
    this.node.addChild(this.halo, this.core, this.across, this.down);
    this.node.visible = false;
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
    this.across.scale.x = strength;
    this.down.scale.y = strength;
  }

  hide(): void {
    this.node.visible = false;
  }
}
