import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { glowPiece, stepAlpha } from './steppedMotion';
import { LightView, type FixtureAnimator, type FixtureFrame } from './LightView';
import { streetlampLayout, type Post, type StreetlampLayout } from './streetlampLayout';

const iron = { dark: 0x2c333c, main: 0x4b5563, light: 0x95a1b3 } as const;
const lampLight = 0xffe0a0;
const poolLight = 0xffd488;
/** The flicker's highest factor: a settled cone is drawn this bright and dimmed by alpha. */
const flickerTop = 1.045;

/** Where the head hangs and how big it is, for a post of drawn height H and arm reach R. */
function headOf(p: Post, H: number, R: number) {
  const P = p.y - 0.8 * H;
  const Y = P - 0.1 * H;
  const s = Math.max(5, 0.062 * H);
  const S = Y + 0.06 * H;
  const xl = p.x + p.side * R;
  return { P, Y, s, S, xl, wl: p.head === 1 ? S + 1.2 * s : S + s };
}

const flicker = (p: Post, f: FixtureFrame) => (f.reduced ? 1 : 1 + 0.03 * Math.sin(1.3 * f.c + p.phase) + 0.015 * Math.sin(3.1 * f.c + 2 * p.phase));

/** The road lit by post i at its light l. */
function drawRoad(g: Graphics, layout: StreetlampLayout, i: number, l: number): void {
  for (const r of layout.road) {
    if (r.post !== i) continue;
    const k = l * r.glow;
    if (k <= 0.01) continue;
    for (let e = 0; e < 4; e += 1) g.ellipse(r.x, r.y + 2, 26 * (1 - e / 4), 7 * (1 - e / 4)).fill({ color: poolLight, alpha: 0.045 * k });
  }
}

/** The iron post, its arm and the hanger, at growth a. */
function drawPost(g: Graphics, p: Post, H: number, R: number): void {
  const { x, y } = p;
  const { P, Y, xl } = headOf(p, H, R);
  g.rect(x - 0.06 * H, y - 0.07 * H, 0.12 * H, 0.07 * H)
    .fill({ color: iron.main })
    .stroke({ color: iron.dark, width: 0.8, alpha: 0.8 });
  g.poly([x - 0.035 * H, y - 0.07 * H, x + 0.035 * H, y - 0.07 * H, x + 0.022 * H, P, x - 0.022 * H, P])
    .fill({ color: iron.main })
    .stroke({ color: iron.dark, width: 0.8, alpha: 0.7 });
  g.moveTo(x - 0.018 * H, y - 0.08 * H)
    .lineTo(x - 0.01 * H, P)
    .stroke({ color: iron.light, width: 0.9, alpha: 0.8 });
  for (const at of [0.16, 0.34]) {
    g.ellipse(x, y - at * H, 0.05 * H, 0.016 * H)
      .fill({ color: iron.main })
      .stroke({ color: iron.dark, width: 0.8 });
    g.ellipse(x - 0.015 * H, y - at * H - 1, 0.018 * H, 0.006 * H).fill({ color: iron.light, alpha: 0.8 });
  }
  const arm = () => g.moveTo(x, P).bezierCurveTo(x, Y - 0.06 * H, x + 0.6 * p.side * R, Y - 0.1 * H, xl, Y + 0.02 * H);
  arm().stroke({ color: iron.dark, width: 0.03 * H + 1.2, cap: 'round' });
  arm().stroke({ color: iron.main, width: 0.03 * H, cap: 'round' });
  g.circle(x, P, 0.026 * H)
    .fill({ color: iron.main })
    .stroke({ color: iron.dark, width: 0.8 });
  g.moveTo(xl, Y + 0.02 * H)
    .lineTo(xl, Y + 0.06 * H)
    .stroke({ color: iron.main, width: 1.6 });
}

/** A curve from a through b to c. */
const through = (g: Graphics, ax: number, ay: number, bx: number, by: number, cx: number, cy: number) =>
  g.moveTo(ax, ay).quadraticCurveTo(2 * bx - (ax + cx) / 2, 2 * by - (ay + cy) / 2, cx, cy);

/** The lamp head (globe, lantern or bell) at light l, and its bulb. */
function drawHead(g: Graphics, p: Post, H: number, R: number, l: number): void {
  const { s, S, xl, wl } = headOf(p, H, R);
  const glass = mixColour(0xcfd8da, 0xfff1c4, l);
  const rim = mixColour(0x9fb0b5, 0xe8d8a8, l);
  if (p.head === 0) {
    g.circle(xl, S + s, s)
      .fill({ color: glass, alpha: 0.35 + 0.5 * l })
      .stroke({ color: rim, width: 1, alpha: 0.8 });
    g.poly([xl - 0.7 * s, S + 0.2 * s, xl + 0.7 * s, S + 0.2 * s, xl + 0.4 * s, S - 0.15 * s, xl - 0.4 * s, S - 0.15 * s])
      .fill({ color: iron.main })
      .stroke({ color: iron.dark, width: 0.8 });
  } else if (p.head === 1) {
    g.poly([xl - 0.95 * s, S + 0.1 * s, xl + 0.95 * s, S + 0.1 * s, xl + 0.65 * s, S + 2.2 * s, xl - 0.65 * s, S + 2.2 * s]).fill({ color: glass, alpha: 0.3 + 0.5 * l });
    g.poly([xl - 1.1 * s, S + 0.1 * s, xl + 1.1 * s, S + 0.1 * s, xl, S - 0.8 * s])
      .fill({ color: iron.main })
      .stroke({ color: iron.dark, width: 0.8 });
    for (const e of [-1, 1])
      g.moveTo(xl + 0.95 * e * s, S + 0.1 * s)
        .lineTo(xl + 0.65 * e * s, S + 2.2 * s)
        .stroke({ color: iron.main, width: 1.5 });
    g.poly([xl - 0.75 * s, S + 2.2 * s, xl + 0.75 * s, S + 2.2 * s, xl + 0.5 * s, S + 2.5 * s, xl - 0.5 * s, S + 2.5 * s])
      .fill({ color: iron.main })
      .stroke({ color: iron.dark, width: 0.8 });
  } else {
    g.ellipse(xl, S + 1.1 * s, 0.8 * s, 1.2 * s)
      .fill({ color: glass, alpha: 0.35 + 0.5 * l })
      .stroke({ color: rim, width: 1, alpha: 0.8 });
    for (const e of [-0.4, 0, 0.4])
      through(g, xl + 0.96 * e * s, S + 0.4 * s, xl + 1.2 * e * s, S + 1.1 * s, xl + 0.96 * e * s, S + 2 * s).stroke({ color: 0xffffff, width: 0.6, alpha: 0.3 });
    g.ellipse(xl, S + 0.05 * s, 0.9 * s, 0.4 * s)
      .fill({ color: iron.main })
      .stroke({ color: iron.dark, width: 0.8 });
  }
  g.circle(xl, wl, 0.5 * s).fill({ color: 0xffffff, alpha: 0.8 * l });
  g.circle(xl - 0.3 * s, wl - 0.35 * s, 0.16 * s).fill({ color: 0xffffff, alpha: 0.5 });
}

/** The cone of light from under the lamp to the ground at brightness B. */
function drawCone(g: Graphics, p: Post, H: number, R: number, B: number): void {
  const { s, xl, wl } = headOf(p, H, R);
  for (const [k, alpha] of [
    [1, 0.04],
    [0.74, 0.05],
    [0.5, 0.06],
  ] as const) {
    g.poly([xl - 0.7 * s * k, wl + s, xl + 0.7 * s * k, wl + s, xl + 0.5 * H * k, p.y, xl - 0.5 * H * k, p.y]).fill({ color: lampLight, alpha: alpha * B });
  }
}

export class StreetLampView extends LightView<Post, StreetlampLayout> {
  constructor(stroke: Stroke) {
    super(stroke, 'streetlamp', streetlampLayout);
  }

  protected fixtures(layout: StreetlampLayout): readonly Post[] {
    return layout.posts;
  }

  /** The lamp's glow and the pool beneath it while the post grows. */
  private glows(p: Post, H: number, R: number, B: number): void {
    const { s, xl, wl } = headOf(p, H, R);
    const light = this.layer('light').glows;
    light.stack(xl, wl, 6.5 * s, 18, lampLight, 0.014 * B);
    light.glow(xl, p.y, 0.62 * H, 0.1 * H, poolLight, 8 * 0.075 * B);
  }

  /** The moths circling a lit lamp. */
  private moths(p: Post, H: number, R: number, f: FixtureFrame): void {
    const { s, xl, wl } = headOf(p, H, R);
    if (f.reduced || f.l <= 0.6) return;
    const moths = this.layer('moths').glows;
    for (let j = 0; j < 2; j += 1) {
      const phi = f.c * (0.9 + 0.5 * j) * (j === 0 ? 1 : -1) + p.phase * (j + 1);
      const rho = s * (1.7 + 0.9 * j) + 0.3 * s * Math.sin(1.7 * f.c + j);
      moths.dot(xl + rho * Math.cos(phi), wl + 0.7 * rho * Math.sin(1.3 * phi), 1, 0xfff0c8, 0.7);
    }
  }

  protected drawFixture(p: Post, i: number, f: FixtureFrame): void {
    const H = p.height * f.a;
    const R = p.reach * f.a;
    const B = p.glow * f.l * flicker(p, f);
    const light = this.layer('light').moving;
    drawRoad(light, this.layout, i, f.l);
    drawCone(light, p, H, R, B);
    drawPost(this.layer('posts').moving, p, H, R);
    drawHead(this.layer('lamps').moving, p, H, R, f.l);
    this.glows(p, H, R, B);
    this.moths(p, H, R, f);
  }

  /** A settled post: road, post and head once; the cone a piece dimmed by the flicker; glows and moths as sprites. */
  protected settleFixture(p: Post, i: number): FixtureAnimator {
    const H = p.height;
    const R = p.reach;
    const light = this.layer('light');
    drawRoad(light.still, this.layout, i, 1);
    const cone = light.piece();
    drawCone(cone, p, H, R, p.glow * flickerTop);
    drawPost(this.layer('posts').still, p, H, R);
    drawHead(this.layer('lamps').still, p, H, R, 1);
    const { s, xl, wl } = headOf(p, H, R);
    const lamp = glowPiece(light, xl, wl, lampLight, 6.5 * s);
    const pool = glowPiece(light, xl, p.y, poolLight, 0.62 * H, 0.1 * H);
    return (f) => {
      const F = flicker(p, f);
      stepAlpha(cone, F / flickerTop);
      stepAlpha(lamp, 18 * 0.014 * p.glow * F);
      stepAlpha(pool, 8 * 0.075 * p.glow * F);
      this.moths(p, H, R, f);
    };
  }
}
