import { Container, Graphics, Sprite, type StrokeStyle } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import type { Environment } from '../contract/CreationView';
import { easeOutCubic } from '../drawing/easing';
import { HeldShapesView, placeHeld, type HeldFrame } from './HeldShapesView';
import { mistLayout, type MistLayout } from './mistLayout';
import { mistVeilTexture, veilTexturePx } from './mistVeilTexture';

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
  /** The swirls turn inside their flattened spiral, which no transform of one shape shows: only they are drawn again each frame. */
  private readonly swirls: Graphics;
  private droplets: Graphics[] = [];
  private readonly swirlHaze: StrokeStyle = { color: 0xe9f4fa, width: 3.2, alpha: 0, cap: 'round' };
  private readonly swirlLine: StrokeStyle = { color: 0xffffff, width: 1, alpha: 0, cap: 'round' };
  private sprites: Sprite[] = [];
  private spritesFor: MistLayout | undefined;
  private damp = 0;
  private shownDamp = 0;
  private dampFor: { env: Environment; layout: MistLayout } | undefined;

  constructor(stroke: Stroke) {
    super(stroke, mistLayout, 120);
    this.container.addChild(...this.decks);
    this.container.addChild(this.beads);
    this.swirls = this.layer();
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
    const texture = mistVeilTexture();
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
    const g = this.swirls;
    g.clear();
    for (const swirl of layout.swirls) {
      const grown = easeOutCubic(clamp((elapsed - swirl.bornAt) / growMs));
      if (grown <= 0) continue;
      for (let line = 0; line < 2; line += 1) {
        for (let j = 0; j < 23; j += 1) {
          const u = j / 22;
          const a = swirl.phase + (reduced ? 0 : 0.5 * t) + 3 * Math.PI * u;
          const r = swirl.radius * grown * (1 - 0.75 * u);
          const x = swirl.x + Math.cos(a) * r;
          const y = swirl.y + Math.sin(a) * r * 0.5;
          if (j === 0) g.moveTo(x, y);
          else g.lineTo(x, y);
        }
        const style = line === 0 ? this.swirlHaze : this.swirlLine;
        style.alpha = 0.55 * grown;
        g.stroke(style);
      }
    }
  }
}
