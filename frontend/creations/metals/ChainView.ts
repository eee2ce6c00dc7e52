import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { CreationLayout } from '../drawing/CreationLayout';
import { HeldPictures } from '../drawing/HeldPicture';
import type { CreationView } from '../contract/CreationView';
import { chainLayout, type ChainLink } from './chainLayout';
import { metalReach, showIfDrawn } from './metalScheme';

const growMs = 350;
const ellipseSteps = 20;
/** A grown chain bobs in stretches of this many links, each held as one texture. */
const groupLinks = 4;

/** The bob of link i at s seconds, px. */
const bob = (s: number, i: number) => 0.35 * Math.sin(1.4 * s + 0.5 * i);

/** A chain of oval links, every other one seen edge-on; a highlight travels down it. */
export class ChainView implements CreationView {
  readonly container = new Container();
  readonly reach = metalReach;
  private readonly metal = new Graphics();
  private readonly shine = new Graphics();
  private readonly layouts = new CreationLayout(chainLayout);
  private still = false;
  /** Once grown: the links drawn once in stretches, each bobbing by its middle link's place and held as one texture, with each link's highlight shown by alpha. */
  private readonly links = new Container();
  private readonly lights = new Container();
  private readonly pictures = new HeldPictures(1);

  constructor(private readonly stroke: Stroke) {
    this.container.addChild(this.metal, this.links, this.shine, this.lights);
  }

  update(strokeTime: number, _worldTime: number, reducedMotion: boolean): void {
    const { layout, changed } = this.layouts.current(this.stroke);
    if (changed) {
      this.still = false;
      this.dropLinks();
    }
    const e = strokeTime - this.stroke.startedAt;
    const s = e / 1000;
    const links = layout.links;
    const grown = links.length > 0 && e >= links[links.length - 1]!.bornAt + growMs;
    // Under reduced motion a fully grown chain holds still.
    if (reducedMotion && grown && this.still) return this.holdGroups();
    this.still = reducedMotion && grown;
    const centre = ((9 * s) % (links.length + 8)) - 4;
    if (grown) {
      if (this.links.children.length === 0) {
        this.metal.clear();
        this.shine.clear();
        showIfDrawn(this.metal, this.shine);
        this.buildLinks(links);
      }
      const groups = this.links.children;
      for (let k = 0; k < groups.length; k += 1) groups[k]!.y = reducedMotion ? 0 : bob(s, k * groupLinks + (groupLinks - 1) / 2);
      this.holdGroups();
      for (let i = 0; i < links.length; i += 1) {
        const light = this.lights.children[i]!;
        const lit = reducedMotion ? 0 : Math.max(0, 1 - Math.abs(i - centre) / 3);
        light.visible = lit > 0;
        light.alpha = lit;
        light.y = groups[Math.floor(i / groupLinks)]!.y;
      }
      return;
    }
    this.metal.clear();
    this.shine.clear();
    this.dropLinks();
    links.forEach((link, i) => {
      const growth = clamp((e - link.bornAt) / growMs);
      if (growth <= 0) return;
      const y = reducedMotion ? 0 : bob(s, i);
      const scale = 0.4 + 0.6 * growth;
      this.ellipse(link, y, scale, 0.9);
      this.metal.stroke({ color: 0x6c777f, width: 1.2, alpha: 0.8 * growth });
      this.ellipse(link, y, scale, 0);
      this.metal.stroke({ color: 0xc3ccd3, width: 1.5, alpha: 0.95 * growth });
      const lit = reducedMotion ? 0 : Math.max(0, 1 - Math.abs(i - centre) / 3);
      if (lit > 0) {
        this.ellipse(link, y, scale * 0.8, 0, this.shine);
        this.shine.stroke({ color: 0xffffff, width: 1.2, alpha: lit * growth });
      }
    });
    showIfDrawn(this.metal, this.shine);
  }

  private holdGroups(): void {
    const groups = this.links.children;
    for (let k = 0; k < groups.length; k += 1) this.pictures.hold(groups[k]!, true);
  }

  private ellipse(link: ChainLink, bob: number, scale: number, pad: number, g = this.metal): void {
    const rx = (1.2 * link.size + pad) * scale;
    const ry = ((link.edge ? 0.22 : 0.72) * link.size + pad) * scale;
    const c = Math.cos(link.angle);
    const sn = Math.sin(link.angle);
    for (let k = 0; k <= ellipseSteps; k += 1) {
      const t = (k / ellipseSteps) * 2 * Math.PI;
      const ex = Math.cos(t) * rx;
      const ey = Math.sin(t) * ry;
      const x = link.x + ex * c - ey * sn;
      const y = link.y + bob + ex * sn + ey * c;
      if (k === 0) g.moveTo(x, y);
      else g.lineTo(x, y);
    }
  }

  private buildLinks(links: readonly ChainLink[]): void {
    links.forEach((link, i) => {
      if (i % groupLinks === 0) this.links.addChild(new Graphics());
      const g = this.links.children[this.links.children.length - 1] as Graphics;
      this.ellipse(link, 0, 1, 0.9, g);
      g.stroke({ color: 0x6c777f, width: 1.2, alpha: 0.8 });
      this.ellipse(link, 0, 1, 0, g);
      g.stroke({ color: 0xc3ccd3, width: 1.5, alpha: 0.95 });
      const light = new Graphics();
      this.ellipse(link, 0, 0.8, 0, light);
      light.stroke({ color: 0xffffff, width: 1.2 });
      this.lights.addChild(light);
    });
  }

  private dropLinks(): void {
    for (const layer of [this.links, this.lights]) for (const child of layer.removeChildren()) child.destroy();
  }

  resting(): boolean {
    return this.still;
  }

  destroy(): void {
    this.container.destroy({ children: true });
  }
}
