import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { LightView, type FixtureAnimator, type FixtureFrame, type LightLayer } from './LightView';
import type { PolylinePoint } from './lightScheme';
import { Sprite } from 'pixi.js';
import { glowPiece, sizeGlow, stepAlpha } from './steppedMotion';
import { beaconLayout, beamEnds, lampBrightness, relayLinks, trailAt, type BeaconLayout, type Tower } from './beaconLayout';

const steel = { dark: 0x4a3f38, main: 0x8f7c68, light: 0xd9c7ab } as const;
const beamLight = 0xffe9b0;
/** The beam's slant: its centre line rises 0.1 px per px out. */
const beamRise = 0.1;

/** The lantern room's unit and the lamp's centre for a tower of drawn height T. */
function lampOf(tw: Tower, T: number) {
  const r = 1.3 * 0.05 * tw.height;
  return { r, x: tw.x, y: tw.y - T - 2.5 - 0.95 * r };
}

/** `stand`: the lattice tower, its platform, railing and lantern room at growth a and light l. */
function drawTower(g: Graphics, tw: Tower, a: number, l: number): void {
  const { x, y } = tw;
  const T = tw.height * a;
  const b = 0.13 * tw.height;
  const t = 0.05 * tw.height;
  const top = y - T;
  const spread = (h: number) => b + (t - b) * (T > 0 ? h / T : 0);
  for (const e of [-1, 1]) {
    g.moveTo(x + e * b, y)
      .lineTo(x + e * t, top)
      .stroke({ color: steel.dark, width: 2.8, cap: 'round' });
    g.moveTo(x + e * b, y)
      .lineTo(x + e * t, top)
      .stroke({ color: steel.main, width: 1.8, cap: 'round' });
  }
  for (let k = 0; k < 5; k += 1) {
    const h0 = (T * k) / 5;
    const h1 = (T * (k + 1)) / 5;
    g.moveTo(x - spread(h0), y - h0)
      .lineTo(x + spread(h1), y - h1)
      .moveTo(x + spread(h0), y - h0)
      .lineTo(x - spread(h1), y - h1);
    g.stroke({ color: steel.dark, width: 1.1, alpha: 0.9 });
    g.moveTo(x - spread(h1), y - h1)
      .lineTo(x + spread(h1), y - h1)
      .stroke({ color: steel.main, width: 1.4 });
  }
  g.rect(x - 1.35 * b, y - 2, 2.7 * b, 3).fill({ color: steel.dark });
  g.rect(x - 2.1 * t, top - 2.5, 4.2 * t, 3)
    .fill({ color: steel.main })
    .stroke({ color: steel.dark, width: 1 });
  for (const px of [-1.9 * t, -0.65 * t, 0.65 * t, 1.9 * t]) g.moveTo(x + px, top - 2.5).lineTo(x + px, top - 7);
  g.moveTo(x - 1.9 * t, top - 7)
    .lineTo(x + 1.9 * t, top - 7)
    .stroke({ color: steel.dark, width: 1 });
  const { r } = lampOf(tw, T);
  const boxTop = top - 2.5 - 1.9 * r;
  g.rect(x - r, boxTop, 2 * r, 1.9 * r)
    .fill({ color: mixColour(0xcfd6d8, 0xffe9b0, l), alpha: 0.9 })
    .stroke({ color: steel.dark, width: 1 });
  g.poly([x - 1.2 * r, boxTop, x + 1.2 * r, boxTop, x, boxTop - 1.2 * r])
    .fill({ color: steel.main })
    .stroke({ color: steel.dark, width: 1 });
}

/** One beam end of length E out along `way` from (x, y): six segments fading outward. */
function drawBeam(g: Graphics, x: number, y: number, way: number, E: number, facing: number, alpha: number, rise = beamRise): void {
  for (let k = 0; k < 6; k += 1) {
    const q0 = k / 6;
    const q1 = (k + 1) / 6;
    const h0 = (2.5 + 0.075 * E * q0) * facing;
    const h1 = (2.5 + 0.075 * E * q1) * facing;
    const x0 = x + way * E * q0;
    const x1 = x + way * E * q1;
    const y0 = y - rise * E * q0;
    const y1 = y - rise * E * q1;
    g.poly([x0, y0 - h0, x1, y1 - h1, x1, y1 + h1, x0, y0 + h0]).fill({ color: beamLight, alpha: 0.13 * (1 - q0) ** 1.6 * alpha });
  }
}

export class BeaconView extends LightView<Tower, BeaconLayout> {
  constructor(stroke: Stroke) {
    super(stroke, 'beacon', beaconLayout);
  }

  protected fixtures(layout: BeaconLayout): readonly Tower[] {
    return layout.towers;
  }

  protected override polyline(layout: BeaconLayout): readonly PolylinePoint[] {
    return layout.trail;
  }

  /** `drawTrail`: a dot at every revealed trail point. */
  protected override drawPolyline(g: Graphics, points: readonly PolylinePoint[], count: number): void {
    for (let i = 0; i < count; i += 1) g.circle(points[i]!.x, points[i]!.y, 0.9);
    if (count > 0) g.fill({ color: 0xffd9a0, alpha: 0.38 });
  }

  private phi(tw: Tower, f: FixtureFrame): number {
    return f.reduced ? 0 : tw.turn + f.c * tw.spin;
  }

  /** The lamp's glow and disc, and the white heart on the light layer. */
  private lamp(tw: Tower, T: number, f: FixtureFrame): void {
    const { r, x, y } = lampOf(tw, T);
    const S = lampBrightness(this.phi(tw, f), f.l, f.reduced);
    const lamps = this.layer('lamps').glows;
    lamps.stack(x, y, 6 * r * (0.8 + 0.2 * S), 16, 0xffd98a, 0.015 * f.l * (0.6 + 0.6 * S));
    lamps.dot(x, y, 0.7 * r, 0xfff4d0, 0.9 * f.l);
    this.layer('light').glows.dot(x, y, 3, 0xffffff, 0.5 * f.l);
  }

  /** `relay`: a comet of seven dots along the trail between each pair of towers in turn. */
  private relay(f: FixtureFrame): void {
    const { towers, trail } = this.layout;
    if (f.reduced || towers.length < 2 || trail.length < 2) return;
    const signal = this.layer('signal').glows;
    for (const { link, progress } of relayLinks(towers, f.age / 1000)) {
      const from = towers[link]!.at;
      const to = towers[link + 1]!.at;
      const w = Math.sin(Math.PI * Math.min(1, 1.05 * progress)) ** 0.6;
      for (let i = 0; i < 7; i += 1) {
        const at = trailAt(trail, from + (to - from) * Math.max(0, progress - 0.018 * i));
        const wi = (1 - i / 7) * w;
        if (i === 0) signal.stack(at.x, at.y, 10, 5, 0xffd27a, 0.05 * wi);
        signal.dot(at.x, at.y, 2.3 * (1 - 0.09 * i), 0xfff0c8, 0.8 * wi);
      }
    }
  }

  protected drawFixture(tw: Tower, i: number, f: FixtureFrame): void {
    const T = tw.height * f.a;
    drawTower(this.layer('towers').moving, tw, f.a, f.l);
    const phi = this.phi(tw, f);
    const lamp = lampOf(tw, T);
    const light = this.layer('light').moving;
    for (const e of beamEnds(tw.reach, phi, f.l)) drawBeam(light, lamp.x, lamp.y, e.way, e.length, e.facing, (0.35 + 0.65 * Math.abs(Math.cos(phi))) * f.l);
    this.lamp(tw, T, f);
    if (i === 0) this.relay(f);
  }

  /** A settled tower: drawn once; each beam end a piece turned, stretched and dimmed as the beam rotates. */
  protected settleFixture(tw: Tower, i: number): FixtureAnimator {
    drawTower(this.layer('towers').still, tw, 1, 1);
    const lamp = lampOf(tw, tw.height);
    const light = this.layer('light');
    const E0 = tw.reach;
    const slope = Math.atan(beamRise);
    const ends = new Map(
      ([1, -1] as const).map((e) => {
        const g = light.piece(false);
        drawBeam(g, 0, 0, 1, E0, 1, 1, 0);
        g.position.set(lamp.x, lamp.y);
        return [e, g] as const;
      }),
    );
    const { r } = lamp;
    const halo = glowPiece(this.layer('lamps'), lamp.x, lamp.y, 0xffd98a, 6 * r);
    const dot = (layer: LightLayer, radius: number, tint: number, alpha: number) => {
      const s = new Sprite({ texture: layer.glows.texture('glowDot'), anchor: 0.5 });
      s.position.set(lamp.x, lamp.y);
      s.tint = tint;
      s.alpha = alpha;
      s.scale.set((2 * radius) / s.texture.width);
      layer.pieces.addChild(s);
    };
    dot(this.layer('lamps'), 0.7 * r, 0xfff4d0, 0.9);
    dot(light, 3, 0xffffff, 0.5);
    return (f) => {
      const phi = this.phi(tw, f);
      const S = lampBrightness(phi, f.l, f.reduced);
      sizeGlow(halo, 6 * r * (0.8 + 0.2 * S));
      stepAlpha(halo, 16 * 0.015 * f.l * (0.6 + 0.6 * S));
      const alpha = (0.35 + 0.65 * Math.abs(Math.cos(phi))) * f.l;
      for (const g of ends.values()) g.visible = false;
      for (const e of beamEnds(tw.reach, phi, f.l)) {
        const g = ends.get(e.end)!;
        g.visible = true;
        g.alpha = alpha;
        g.scale.set((e.way * e.length * Math.hypot(1, beamRise)) / E0, (e.facing * (2.5 + 0.0375 * e.length)) / (2.5 + 0.0375 * E0));
        g.rotation = -e.way * slope;
      }
      if (i === 0) this.relay(f);
    };
  }
}
