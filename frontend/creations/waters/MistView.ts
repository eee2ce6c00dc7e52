import { Container, Sprite, type Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import type { Environment } from '../contract/CreationView';
import { easeOutCubic } from '../contract/easing';
import { RedrawnView, type RedrawFrame } from '../contract/RedrawnView';
import { mistLayout, type MistLayout } from './mistLayout';
import { mistVeilTexture, veilTexturePx } from './mistVeilTexture';

const growMs = 900;
const deckTints = [0xa3c4db, 0xc9dfee, 0xeaf5fa];
/** The shown damp follows the wet this share of the way each frame. */
const dampFollow = 0.04;
const alphaCap = 0.9;

export class MistView extends RedrawnView<MistLayout> {
  private readonly decks = deckTints.map((tint) => {
    const deck = new Container();
    deck.tint = tint;
    return deck;
  });
  private readonly beads: Graphics;
  private sprites: Sprite[] = [];
  private spritesFor: MistLayout | undefined;
  private damp = 0;
  private shownDamp = 0;
  private dampFor: { env: Environment; layout: MistLayout } | undefined;

  constructor(stroke: Stroke) {
    super(stroke, mistLayout, 120);
    this.container.addChild(...this.decks);
    this.beads = this.layer();
  }

  environment(env: Environment): void {
    this.keep(env);
  }

  /** How wet the mist stands: 1.2 x the mean moisture at every sixth veil. */
  private wetness(layout: MistLayout): number {
    const env = this.env;
    if (!env) return 0;
    if (this.dampFor?.env === env && this.dampFor.layout === layout) return this.damp;
    const probes = layout.veils.filter((_, i) => i % 6 === 0);
    const total = probes.reduce((sum, v) => sum + env.moisture(v.x, v.y), 0);
    this.damp = clamp((1.2 * total) / Math.max(1, probes.length));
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

  protected override holdsUnderReducedMotion({ layout, elapsed }: RedrawFrame<MistLayout>): boolean {
    return layout.veils.every((v) => elapsed >= v.bornAt + growMs);
  }

  protected draw({ layout, elapsed, t, worldTime, reduced }: RedrawFrame<MistLayout>): void {
    const sprites = this.spritesOf(layout);
    const damp = this.wetness(layout);
    this.shownDamp = reduced ? damp : this.shownDamp + (damp - this.shownDamp) * dampFollow;
    layout.veils.forEach((veil, i) => {
      const sprite = sprites[i]!;
      const grown = easeOutCubic(clamp((elapsed - veil.bornAt) / growMs));
      sprite.visible = grown > 0;
      if (grown <= 0) return;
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
    });
    for (const drop of layout.droplets) {
      const age = elapsed - drop.bornAt;
      if (age <= 0) continue;
      const f = reduced ? drop.phase : (((age / 2600 + drop.phase) % 1) + 1) % 1;
      this.beads.circle(drop.x, drop.y - 26 * f, drop.size).fill({ color: 0xf4fafc, alpha: 0.7 * Math.sin(Math.PI * f) });
    }
    for (const swirl of layout.swirls) {
      const grown = easeOutCubic(clamp((elapsed - swirl.bornAt) / growMs));
      if (grown <= 0) continue;
      for (const [colour, width] of [
        [0xe9f4fa, 3.2],
        [0xffffff, 1],
      ] as const) {
        for (let j = 0; j < 23; j += 1) {
          const u = j / 22;
          const a = swirl.phase + (reduced ? 0 : 0.5 * t) + 3 * Math.PI * u;
          const r = swirl.radius * grown * (1 - 0.75 * u);
          const x = swirl.x + Math.cos(a) * r;
          const y = swirl.y + Math.sin(a) * r * 0.5;
          if (j === 0) this.beads.moveTo(x, y);
          else this.beads.lineTo(x, y);
        }
        this.beads.stroke({ color: colour, width, alpha: 0.55 * grown, cap: 'round' });
      }
    }
  }
}
