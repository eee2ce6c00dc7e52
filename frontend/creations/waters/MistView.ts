import { Container, Graphics, Sprite } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import type { Environment } from '../contract/CreationView';
import { easeOutCubic } from '../drawing/easing';
import { HeldShapesView, placeHeld, type HeldFrame } from './HeldShapesView';
import { mistLayout, type MistLayout } from './mistLayout';
import { mistSwirls } from './mistSwirls';
import type { StrandMesh } from './strandMesh';
import { MistVeil, veilTexturePx } from './mistVeilTexture';
import { DrawingLayer } from '../drawing/DrawingLayer';

const growMs = 900;
const deckTints = [0xa3c4db, 0xc9dfee, 0xeaf5fa];
/** The shown damp follows the wet this share of the way each frame. */
const dampFollow = 0.04;
const alphaCap = 0.9;

export class MistView extends HeldShapesView<MistLayout> {
  private readonly decks = deckTints.map((tint) => {
    const deck = new Container();
    deck.tint = tint;
    return deck;
  });
  private readonly beads = new Container();
  /** The swirls turn inside their flattened spiral, placed by their shader from the clock. */
  private readonly swirlLayer = new Container();
  private swirls: StrandMesh | undefined;
  private droplets: Graphics[] = [];
  private sprites: Sprite[] = [];
  /** The veil texture when the view hangs in no drawing layer, which would keep one for all its mists. */
  private ownVeil: MistVeil | undefined;
  private spritesFor: MistLayout | undefined;
  private damp = 0;
  private shownDamp = 0;
  private dampFor: { env: Environment; layout: MistLayout } | undefined;

  constructor(stroke: Stroke) {
    super(stroke, mistLayout, 120);
    this.container.addChild(...this.decks);
    this.container.addChild(this.beads);
    this.container.addChild(this.swirlLayer);
  }

  environment(env: Environment): void {
    this.keep(env);
  }

  /** How wet the mist stands: 1.2 x the mean moisture at every sixth veil. */
  private wetness(layout: MistLayout): number {
    const env = this.env;
    if (!env) return 0;
    if (this.dampFor?.env === env && this.dampFor.layout === layout) return this.damp;
    let total = 0;
    let probes = 0;
    for (let i = 0; i < layout.veils.length; i += 6) {
      total += env.moisture(layout.veils[i]!.x, layout.veils[i]!.y);
      probes += 1;
    }
    this.damp = clamp((1.2 * total) / Math.max(1, probes));
    this.dampFor = { env, layout };
    return this.damp;
  }

  private spritesOf(layout: MistLayout): Sprite[] {
    if (this.spritesFor === layout) return this.sprites;
    const texture = this.veil().texture;
    while (this.sprites.length < layout.veils.length) {
      const sprite = new Sprite(texture);
      sprite.anchor.set(0.5);
      this.sprites.push(sprite);
    }
    layout.veils.forEach((veil, i) => this.decks[veil.deck]!.addChild(this.sprites[i]!));
    for (const sprite of this.sprites.slice(layout.veils.length)) sprite.visible = false;
    this.spritesFor = layout;
    return this.sprites;
  }

  /** The veil texture of the view's drawing layer, or the view's own outside one. */
  private veil(): MistVeil {
    const layer = DrawingLayer.of(this.container);
    const shared = layer && !layer.destroyed ? layer.batch(MistVeil.layerName, () => new MistVeil()) : undefined;
    if (shared && !shared.destroyed) return shared;
    return (this.ownVeil ??= new MistVeil());
  }

  override destroy(): void {
    this.swirls?.destroy();
    super.destroy();
    this.ownVeil?.destroy();
  }

  protected override holdsUnderReducedMotion({ layout, elapsed }: HeldFrame<MistLayout>): boolean {
    return layout.veils.every((v) => elapsed >= v.bornAt + growMs);
  }

  protected shape({ layout }: HeldFrame<MistLayout>): void {
    for (const child of this.beads.removeChildren()) child.destroy();
    this.droplets = layout.droplets.map((drop) => {
      const g = new Graphics();
      g.alpha = 0;
      g.position.set(drop.x, drop.y);
      g.circle(0, 0, drop.size).fill({ color: 0xf4fafc, alpha: 0.7 });
      this.beads.addChild(g);
      return g;
    });
    this.swirls?.destroy();
    this.swirls = layout.swirls.length > 0 ? mistSwirls(layout.swirls) : undefined;
    if (this.swirls) this.swirlLayer.addChild(this.swirls.mesh);
  }

  protected move({ layout, elapsed, t, worldTime, reduced }: HeldFrame<MistLayout>): void {
    const sprites = this.spritesOf(layout);
    const damp = this.wetness(layout);
    this.shownDamp = reduced ? damp : this.shownDamp + (damp - this.shownDamp) * dampFollow;
    const veils = layout.veils;
    for (let i = 0; i < veils.length; i += 1) {
      const veil = veils[i]!;
      const sprite = sprites[i]!;
      const grown = easeOutCubic(clamp((elapsed - veil.bornAt) / growMs));
      sprite.visible = grown > 0;
      if (grown <= 0) continue;
      const wind = this.windAt(veil.x, veil.y, worldTime, reduced);
      const sway = reduced ? 0 : Math.sin(0.4 * t + veil.phase) * veil.sway;
      const breath = reduced ? 1 : 1 + 0.05 * Math.sin(0.6 * t + 2 * veil.phase);
      let lift = 0;
      let swell = 1;
      let shown = 1;
      if (veil.rise > 0) {
        const e = reduced ? 0.5 : ((((elapsed - veil.bornAt) / veil.cycle + veil.phase / (2 * Math.PI)) % 1) + 1) % 1;
        lift = veil.rise * e;
        swell = 1 + 0.4 * e;
        shown = Math.sin(Math.PI * e) ** 1.3;
      }
      sprite.position.set(veil.x + sway + 45 * wind.x + (reduced ? 0 : 0.3 * lift * Math.sin(veil.phase)), veil.y - lift + 30 * wind.y);
      sprite.scale.set(((2 * veil.width) / veilTexturePx) * grown * breath * swell, ((2 * veil.height) / veilTexturePx) * grown * breath * swell);
      sprite.alpha = Math.min(alphaCap, veil.alpha * (1 + 0.35 * this.shownDamp)) * shown * grown;
    }
    const droplets = layout.droplets;
    for (let i = 0; i < droplets.length; i += 1) {
      const drop = droplets[i]!;
      const age = elapsed - drop.bornAt;
      const f = reduced ? drop.phase : (((age / 2600 + drop.phase) % 1) + 1) % 1;
      placeHeld(this.droplets[i]!, drop.x, drop.y - 26 * f, age <= 0 ? 0 : Math.sin(Math.PI * f));
    }
    this.swirls?.time(elapsed, t);
  }
}
