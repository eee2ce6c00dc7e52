import { Container, Graphics, GraphicsContext } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { treesLayout, type Grove, type GroveTree } from './treesLayout';
import { lobe, polygon, shadow, taperedTrunk, topDown, white, wrap, type CrownPalette } from './treePaint';
import { ShapeFrames } from './ShapeFrames';
import { TreeView, type CrownSprite } from './TreeView';

const palettes: readonly CrownPalette[] = [
  { main: 0x78b45c, dark: 0x4f8a48, light: 0xa6d47e },
  { main: 0x5f9f58, dark: 0x3f7a4c, light: 0x8cc67c },
  { main: 0x8cc063, dark: 0x5f9a4c, light: 0xb9dc84 },
  { main: 0x4f8f62, dark: 0x336f52, light: 0x7cba88 },
  { main: 0x9bc86e, dark: 0x6aa056, light: 0xc6e28e },
];
const bark = 0x8a6a48;
const barkShade = 0x5e4630;
const needleShade = 0x1c3a28;
const birdColour = 0x4a5560;
/** s the bird takes to cross the grove */
const flightS = 5;
/** px, the half height of a falling leaf at its widest */
const leafHalfHeight = 2;
/** px the bird's wings rise and fall as they beat */
const flapPx = 3;
/** Steps of the beat the bird is traced at: about 0.2 px apart. */
const wingSteps = 31;

/** A mixed grove: round, conifer, tall narrow and low wide trees; falling leaves and a bird. */
export class TreesView extends TreeView<GroveTree> {
  constructor(stroke: Stroke) {
    super(stroke, 'trees', treesLayout, 'stamped');
    this.bird.addChild(this.wings);
    this.bird.visible = false;
    this.container.addChild(this.bird);
  }

  /** The bird over the grove, placed each frame it flies. */
  readonly bird = new Container();
  /** Its wings, shown at the step of their beat. */
  private readonly wings = new Graphics();
  /** The bird round (0, 0) over its beat: k 0 to 1 for a flap d of -3 to 3 px. */
  private readonly beats = new ShapeFrames(wingSteps, (g, k) => {
    const d = flapPx * (2 * k - 1);
    g.moveTo(-5, 0.6 * d)
      .quadraticCurveTo(-2.5, -2 - d, 0, 0)
      .quadraticCurveTo(2.5, -2 - d, 5, 0.6 * d)
      .stroke({ color: birdColour, width: 1.3, alpha: 0.8, cap: 'round', join: 'round' });
  });
  /** A falling leaf of each palette, traced once at its widest. */
  private readonly leafShapes = palettes.map((pal) => new GraphicsContext().ellipse(0, 0, 2.2, leafHalfHeight).fill(mixColour(pal.dark, pal.light, 0.5)));

  get grove(): Grove {
    return this.layout as Grove;
  }

  protected key(t: GroveTree): string {
    return `${t.x}|${t.h}|${t.kind}|${t.tone}`;
  }

  protected paint(sprite: CrownSprite, t: GroveTree): void {
    const g = sprite.trunk.clear();
    const foot = t.kind === 2 ? 2.2 : 3.4;
    shadow(g, 0.12 * t.w, 1, 0.34 * t.w, 3);
    taperedTrunk(g, { foot, top: 0.62 * foot, height: t.trunk, topShift: t.bow * t.trunk, bark, shade: barkShade });
    const a = sprite.art.clear();
    const pal = palettes[t.tone]!;
    const H = t.h - t.trunk;
    if (t.kind === 1) return conifer(a, t, H, pal);
    a.ellipse(0, -0.5 * H, 0.43 * t.w, 0.52 * H).fill(pal.dark);
    const grow = t.kind === 2 ? 1.5 : 1.15;
    for (const l of topDown(t.lobes)) {
      lobe(a, {
        x: (l.u * t.w) / 2,
        y: -H * l.v,
        c: l.r * t.w * grow,
        discs: 5,
        turn: 0.4 + 0.3 * l.shade,
        offset: [0.5, 0.38],
        ringRadius: 0.56,
        ring: mixColour(pal.dark, pal.main, 0.35 + 0.09 * l.shade),
        centreRadius: 0.78,
        centre: mixColour(pal.main, pal.dark, 0.1 + 0.03 * l.shade),
        highlightRadius: 0.5,
        highlightAt: [-0.22, -0.26],
        highlight: pal.light,
        highlightAlpha: 0.5,
        spark: { radius: 0.22, at: [-0.3, -0.34], colour: mixColour(pal.light, white, 0.3), alpha: 0.4 },
      });
    }
    a.ellipse(0.06 * t.w, -0.12 * H, 0.35 * t.w, 0.14 * H).fill({ color: needleShade, alpha: 0.16 });
  }

  protected override drawLife(age: number): void {
    const stamps = this.stamps!;
    const T = age / 1000;
    let grown = 0;
    for (const t of this.layout.trees) {
      if (!this.grown(t, age)) continue;
      grown += 1;
      if (t.kind === 1) continue;
      const cycle = 7 + 5 * (t.phase % 1);
      const a = wrap(T + 4 * t.phase, cycle);
      if (a > 3) continue;
      const o = a / 3;
      const ry = 1.2 + 0.8 * Math.abs(Math.cos(9 * o));
      stamps.put(
        this.leafShapes[t.tone]!,
        t.x + 0.1 * t.w * (t.phase - 3) + 7 * Math.sin(7 * o + t.phase) + 10 * o,
        t.y - 0.6 * t.h + o * (0.6 * t.h + 2),
        0,
        1,
        ry / leafHalfHeight,
        Math.sin(Math.PI * o) ** 0.5,
      );
    }
    const flying = grown >= 3 && this.flies(T);
    this.bird.visible = flying;
    if (flying) this.placeBird(T, age);
  }

  /** Whether the bird is on its way across the grove at T s. */
  private flies(T: number): boolean {
    const wing = this.grove.wing;
    return wrap(T + wing.phase, wing.period) <= flightS;
  }

  override destroy(): void {
    super.destroy();
    for (const c of this.leafShapes) c.destroy();
    this.beats.destroy();
  }

  /** The bird crosses the grown trees of the grove, from 40 px left of them to 40 px right. */
  private placeBird(T: number, age: number): void {
    const wing = this.grove.wing;
    const a = wrap(T + wing.phase, wing.period);
    if (a > flightS) return;
    const q = a / flightS;
    let left = Infinity;
    let right = -Infinity;
    let top = Infinity;
    for (const t of this.layout.trees) {
      if (!this.grown(t, age)) continue;
      left = Math.min(left, t.x);
      right = Math.max(right, t.x);
      top = Math.min(top, t.y - t.h);
    }
    const bx = left - 40 + (right - left + 80) * q;
    const by = top - wing.height - 10 * Math.sin(Math.PI * q);
    const beat = this.beats.at(0.5 + 0.5 * Math.sin(14 * T));
    if (this.wings.context !== beat) this.wings.context = beat;
    this.wings.position.set(bx, by);
  }
}

/** A conifer of the grove: stacked triangles with scalloped lower edges, lit on the left. */
function conifer(a: Graphics, t: GroveTree, H: number, pal: CrownPalette): void {
  for (let i = 0; i < t.tiers; i += 1) {
    const u = i / t.tiers;
    const W = t.w * (1 - 0.8 * u);
    const base = -0.92 * H * u;
    const apex = base - (1.7 * H) / t.tiers;
    const edge: number[] = [];
    for (let k = 6; k >= 0; k -= 1) edge.push(-W / 2 + (W * k) / 6, base + (k % 2 === 0 ? 2.6 : 4.2));
    polygon(a, [0, apex, ...edge])
      .fill(mixColour(pal.dark, pal.main, 0.5 * u + 0.15))
      .stroke({ color: mixColour(pal.dark, needleShade, 0.4), width: 0.8, alpha: 0.5, join: 'round' });
    polygon(a, [0, apex, -W / 2, base + 2.6, -0.06 * W, base + 3.4]).fill({ color: pal.light, alpha: 0.38 });
    polygon(a, [0, apex, W / 2, base + 2.6, 0.06 * W, base + 3.4]).fill({ color: needleShade, alpha: 0.18 });
  }
}
