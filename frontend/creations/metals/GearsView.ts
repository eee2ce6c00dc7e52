import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutBack } from '../drawing/easing';
import { HeldPictures } from '../drawing/HeldPicture';
import { gearOutline, gearsLayout, trainTurn, type Gear, type GearsLayout } from './gearsLayout';
import { lightX, lightY, showIfDrawn } from './metalScheme';
import { GlintSprite } from './glintSprite';
import { PosedMetalView } from './PosedMetalView';

const arriveMs = 460;
export const gearTones = [
  { body: 0xdcb25c, face: 0xf0d58e, edge: 0x9a7432 },
  { body: 0xcd8e60, face: 0xe7b08b, edge: 0x8c5436 },
  { body: 0xaebccb, face: 0xd9e4ee, edge: 0x66778a },
] as const;

/** Draws a gear's body round its own centre, once. */
function drawGear(g: Graphics, gear: Gear, pitch: number): void {
  const tone = gearTones[gear.tone]!;
  const outline = gearOutline(gear.teeth, gear.radius, pitch);
  const root = gear.radius - 0.36 * pitch;
  const hub = clamp(0.28 * root, 2.6, 9);
  g.poly(outline).fill(tone.body);
  if (gear.spokes > 0) {
    // Windows between the spokes.
    const inner = hub + 1.2;
    const outer = root - Math.max(2, 0.12 * root);
    if (outer > inner + 2) {
      for (let k = 0; k < gear.spokes; k += 1) {
        const a0 = (k / gear.spokes) * 2 * Math.PI + 0.18 * (6 / gear.spokes);
        const a1 = ((k + 1) / gear.spokes) * 2 * Math.PI - 0.18 * (6 / gear.spokes);
        g.moveTo(Math.cos(a0) * inner, Math.sin(a0) * inner);
        g.arc(0, 0, outer, a0, a1);
        g.arc(0, 0, inner, a1, a0, true);
        g.closePath();
        g.cut();
      }
    }
  }
  g.poly(outline).stroke({ color: tone.edge, width: 1, join: 'round' });
  g.circle(0, 0, root - 1.5).stroke({ color: tone.face, width: 1.2, alpha: 0.8 });
  g.circle(0, 0, hub).fill(tone.face).stroke({ color: tone.edge, width: 0.8 });
  g.circle(0, 0, hub * 0.4).fill(0x4d4a58);
  // The rim: white towards the light, dark on the far side.
  const la = Math.atan2(lightY, lightX);
  g.arc(0, 0, root - 0.5, la - 1, la + 1).stroke({ color: 0xffffff, width: 0.8, alpha: 0.7 });
  g.arc(0, 0, root - 0.5, la + Math.PI - 1, la + Math.PI + 1).stroke({ color: 0x4d5a70, width: 0.8, alpha: 0.6 });
}

/**
 * A train of meshing gears. Each gear body is drawn once into its own
 * Graphics and then only placed and turned; once arrived it is held as a
 * texture, so it turns as one quad.
 */
export class GearsView extends PosedMetalView<Gear, GearsLayout> {
  private readonly shadows = new Graphics();
  private readonly bodies = new Container();
  /** Each gear's shine: the lit arc and glint, built once and shown by alpha. */
  private readonly shine = new Container();
  private shines: { arc: Graphics; glint: GlintSprite }[] = [];
  private arrived = -1;
  /** The gears whose bodies are drawn, and at what pitch. */
  private drawn: readonly Gear[] = [];
  private drawnPitch = 0;
  private readonly pictures = new HeldPictures(1);

  constructor(stroke: Stroke) {
    super(stroke, gearsLayout, arriveMs);
    // The shadows never move once drawn: batched with the bodies' quads, however many vertices their discs take.
    this.shadows.context.batchMode = 'batch';
    this.container.addChild(this.shadows, this.bodies, this.shine);
  }

  protected pose(e: number, _worldTime: number, reducedMotion: boolean): void {
    const layout = this.layout;
    const gears = layout.items;
    const s = e / 1000;
    const turned = layout.pace * trainTurn(reducedMotion ? 0 : s);
    let arrived = 0;
    for (let i = 0; i < gears.length; i += 1) {
      const gear = gears[i]!;
      const node = this.bodies.children[i]!;
      const t = e - gear.bornAt;
      const k = reducedMotion ? 1 : clamp(t / arriveMs);
      node.visible = t >= 0 || reducedMotion;
      if (k >= 1) arrived += 1;
      node.scale.set(0.6 + 0.4 * easeOutBack(k, 2.4, 1.4));
      node.alpha = clamp(3 * k);
      node.position.set(gear.x, gear.y - 10 * (1 - k));
      node.rotation = gear.offset + gear.turn * turned;
      this.pictures.hold(node, k >= 1);
    }
    if (arrived !== this.arrived) {
      this.arrived = arrived;
      this.shadows.clear();
      for (const gear of gears) {
        if (reducedMotion || e - gear.bornAt >= arriveMs) this.shadows.circle(gear.x + 1.5, gear.y + 2.5, gear.radius).fill({ color: 0x4d4a58, alpha: 0.25 });
      }
    }
    const centre = ((0.7 * s) % (gears.length + 5)) - 2;
    for (let i = 0; i < gears.length; i += 1) {
      const gear = gears[i]!;
      const { arc, glint } = this.shines[i]!;
      const lit = reducedMotion ? 0 : Math.max(0, 1 - Math.abs(i - centre) / 2.5);
      arc.visible = lit > 0 && e - gear.bornAt >= arriveMs;
      if (!arc.visible) {
        glint.hide();
        continue;
      }
      const root = gear.radius - 0.36 * layout.pitch;
      arc.alpha = lit;
      glint.show(gear.x + lightX * root * 0.7, gear.y + lightY * root * 0.7, lit);
    }
    showIfDrawn(this.shadows);
  }

  protected override holdStill(): void {
    const bodies = this.bodies.children;
    for (let i = 0; i < bodies.length; i += 1) this.pictures.hold(bodies[i]!, true);
  }

  /** One body per gear, drawn once; a gear that the new layout keeps keeps its body. */
  protected rebuild(): void {
    const { items, pitch } = this.layout;
    const same = (a: Gear | undefined, b: Gear) => a !== undefined && a.teeth === b.teeth && a.spokes === b.spokes && a.tone === b.tone && pitch === this.drawnPitch;
    let keep = 0;
    while (keep < items.length && keep < this.drawn.length && same(this.drawn[keep], items[keep]!)) keep += 1;
    if (keep < this.bodies.children.length) for (const child of this.bodies.removeChildren(keep)) child.destroy();
    for (const gear of items.slice(keep)) {
      const g = new Graphics();
      drawGear(g, gear, pitch);
      g.visible = false;
      this.bodies.addChild(g);
    }
    this.drawn = items;
    this.drawnPitch = pitch;
    this.arrived = -1;
    for (const child of this.shine.removeChildren()) child.destroy({ children: true });
    const la = Math.atan2(lightY, lightX);
    this.shines = items.map((gear) => {
      const root = gear.radius - 0.36 * pitch;
      const arc = new Graphics().arc(0, 0, root - 0.5, la - 1.2, la + 1.2).stroke({ color: 0xffffff, width: 1.4, alpha: 0.8 });
      arc.position.set(gear.x, gear.y);
      const glint = new GlintSprite(2.5, 1, 3 + 0.1 * gear.radius);
      this.shine.addChild(arc, glint.node);
      return { arc, glint };
    });
  }
}
