import type { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { pointAtDistance } from '../../model/pointAtDistance';
import type { Stroke } from '../../model/Stroke';
import { AnimalView, type AnimalFrame, type CreatureState } from './AnimalView';
import { magicalCreatureLayout, type CreatureTraits, type MagicalCreatureLayout } from './magicalCreatureLayout';
import { approach, ownClock } from './motion';
import { groundSpeed, scriptAt } from './script';
import { at, ellipse, line, star } from './shapes';

const palettes = [
  { body: 0xf7b58a, belly: 0xffe3cc, fur: 0xffd2b0, glow: 0xffcf9a, accent: 0xe8765c },
  { body: 0xf6dc7a, belly: 0xfff4c8, fur: 0xfff0a8, glow: 0xffe58a, accent: 0xe8a23c },
  { body: 0xf2a0be, belly: 0xffdce8, fur: 0xffc4d8, glow: 0xffc2dc, accent: 0xd2587f },
  { body: 0x8fdcc0, belly: 0xdcf8ec, fur: 0xc4f0de, glow: 0xb8f5dc, accent: 0x3aa886 },
  { body: 0x8fc4f0, belly: 0xdcecfc, fur: 0xc4dcf8, glow: 0xb0dcff, accent: 0x3f7fc8 },
  { body: 0xc0a4ec, belly: 0xeee4fc, fur: 0xdccbf6, glow: 0xd8c0ff, accent: 0x7c58c8 },
];
type Palette = (typeof palettes)[number];
const inkColour = 0x2a2230;
/** Glow-star places on the body, the first `spots` shown. */
const spotPlaces = [
  [-0.5, -0.3],
  [0.45, -0.45],
  [-0.2, 0.35],
  [0.6, 0.2],
  [-0.7, 0.15],
  [0.1, -0.7],
] as const;
const trailLength = 8;

interface MagicState extends CreatureState {
  shift: number;
  counter: number;
  flap: number;
  /** Recent positions, x then y, newest first. */
  trail: number[];
}

export class MagicalCreatureView extends AnimalView<MagicalCreatureLayout, MagicState> {
  constructor(stroke: Stroke) {
    super(stroke, magicalCreatureLayout);
  }

  protected makeState(shape: Graphics): MagicState {
    return { shape, shift: 0, counter: 0, flap: 0, trail: [] };
  }

  protected override groundMoves(): boolean {
    return true;
  }

  protected drawGround(g: Graphics, frame: AnimalFrame): void {
    const glow = palettes[this.layout.traits.palette]!.glow;
    const points = this.stroke.points;
    let last = -Infinity;
    for (let i = 0; i < frame.revealed; i += 1) {
      const p = points[i]!;
      if (p.distance - last < 15) continue;
      last = p.distance;
      const w = frame.reduced ? 0.6 : 0.5 + 0.5 * Math.sin(2.2 * frame.t + 0.29 * p.distance);
      star(g, p.x, p.y, 1.6 + 1.6 * w, glow, 0.3 + 0.4 * w);
    }
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const { dt, reduced } = frame;
    const { traits, creatures } = this.layout;
    const palette = palettes[traits.palette]!;
    creatures.forEach((creature, i) => {
      const state = this.creature(i);
      const g = state.shape;
      g.clear();
      const age = frame.elapsed - creature.bornAt;
      const presence = this.presence(age, 800);
      g.visible = presence > 0;
      if (!g.visible) return;
      const s = ownClock(age, reduced);
      const play = scriptAt(creature, s, 0);
      const target = creature.companion ? -play.facing * 34 : 0;
      state.shift = reduced ? target : approach(state.shift, target, 1.5, dt);
      const v = groundSpeed(this.stroke, (time) => scriptAt(creature, time, 0).d + state.shift, s, reduced);
      const dancing = play.kind === 'dance';
      const floating = play.kind === 'float';
      const dozing = play.kind === 'doze';
      const activity = floating ? v / 26 : dancing ? 1.4 : 0;
      const S = creature.size * (0.6 + 0.4 * presence);
      state.counter += dt * (dancing ? 9 : v / (0.45 * S));
      const hop = Math.abs(Math.sin(state.counter / 2)) * clamp(activity) * (dancing ? 0.9 : 0.4);
      const squash = (hop < 0.05 ? 1 : -0.3 * hop) * clamp(activity);
      state.flap += dt * (hop > 0.05 ? 18 : 6);
      const p = pointAtDistance(this.stroke, Math.max(0, play.d + state.shift));
      const m = this.moisture(p.x, p.y);
      const glow = 0.6 + 0.5 * m + (dancing ? 0.4 : 0);
      let gaze: [number, number];
      if (floating) gaze = [play.facing * 0.8, 0];
      else if (dozing) gaze = [0, 0];
      else {
        const n = Math.floor(s * (play.kind === 'look' ? 1.8 : 0.6) + creature.phase);
        gaze = [0.9 * Math.sin(12.9 * n), 0.6 * Math.cos(7.3 * n)];
      }
      const lift = hop * S * 1.6;
      const y = p.y - S * 1.25 - lift;
      if (!reduced && floating) {
        state.trail.unshift(p.x, y);
        state.trail.length = Math.min(state.trail.length, trailLength * 2);
      } else state.trail.length = 0;
      // The Graphics sits at the creature; its shadow, trail and stars are drawn round it.
      g.position.set(p.x, y);
      g.ellipse(0, p.y - y, S * 1.1, S * 0.3).fill({ color: 0x3a3040, alpha: 0.16 * (1 - 0.4 * hop) * presence });
      for (let k = 2; k < state.trail.length; k += 2)
        star(g, state.trail[k]! - p.x, state.trail[k + 1]! - y, 1.6 * (1 - k / (trailLength * 2)), palette.glow, 0.6 * presence * (1 - k / (trailLength * 2)));
      let rotation = floating ? play.facing * 0.1 * clamp(activity) : 0;
      let sx = 1;
      if (dancing && !reduced) {
        rotation = Math.sin(4.5 * s) * 0.22;
        sx = 0.65 + 0.35 * Math.abs(Math.cos(3.2 * s));
        for (let k = 0; k < 10; k += 1) {
          const angle = k * 0.63 + 2 * s;
          const r = S * (1.6 + 0.25 * k + 0.3 * ((s * 0.8 + k * 0.1) % 1));
          star(g, Math.cos(angle) * r, Math.sin(angle) * r * 0.8, 1.4, palette.glow, 0.7 * presence);
        }
      }
      at(g, 0, 0, rotation, S * sx, S * (dozing ? 1 - (0.4 + 0.08 * Math.sin(2 * s)) * 0.3 : 1 + 0.3 * squash * -1));
      const blink = dozing || (!reduced && (s + creature.phase) % 3.6 < 0.13);
      drawCreature(
        g,
        traits,
        palette,
        {
          glow,
          flap: reduced ? 0 : Math.sin(state.flap),
          feet: Math.sin(state.counter),
          gaze,
          blink,
          mouth: dancing && !reduced ? 0.7 + 0.3 * Math.sin(8 * s) : 0,
          bubble: dozing ? 0.5 + 0.5 * Math.sin(1.8 * s) : 0,
        },
        presence,
      );
      g.restore();
    });
    this.hideFrom(creatures.length);
  }
}

interface CreatureLooks {
  glow: number;
  flap: number;
  feet: number;
  gaze: [number, number];
  blink: boolean;
  mouth: number;
  bubble: number;
}

/** The creature facing the viewer, centred on its body, in units of its size. */
function drawCreature(g: Graphics, traits: CreatureTraits, c: Palette, looks: CreatureLooks, a: number): void {
  for (const [r, alpha] of [
    [1.9, 0.08],
    [1.65, 0.1],
    [1.45, 0.12],
  ] as const)
    g.circle(0, 0, r).fill({ color: c.glow, alpha: alpha * looks.glow * a });
  if (traits.wings) {
    for (const side of [-1, 1]) ellipse(g, side * 1.35, -0.5, 0.85, 0.45 + 0.15 * looks.flap, side * (0.5 + 0.35 * looks.flap), c.glow, 0.75 * a);
  }
  if (traits.curls > 0) {
    g.moveTo(1.05, 0.6);
    const turns = traits.curls;
    for (let k = 1; k <= 24; k += 1) {
      const u = k / 24;
      const angle = u * turns * 2 * Math.PI;
      const r = 0.45 * (1 - 0.6 * u);
      g.lineTo(1.35 + 0.45 * u + Math.cos(angle) * r, 0.5 - 0.4 * u + Math.sin(angle) * r);
    }
    g.stroke({ color: c.body, width: 0.16, alpha: a, cap: 'round' });
    star(g, 1.8, 0.1, 0.25, 0xffffff, a);
  } else g.circle(1.15, 0.6, 0.32 * traits.fluff).fill({ color: c.fur, alpha: a });
  for (const side of [-1, 1]) ellipse(g, side * 0.45, 1.15 + (side * looks.feet > 0 ? -0.08 : 0), 0.3, 0.16, 0, c.body, a);
  for (let k = 0; k < 20; k += 1) {
    const angle = (k / 20) * 2 * Math.PI;
    const x = Math.cos(angle) * 1.25;
    const y = Math.sin(angle) * 1.2;
    g.moveTo(x, y).quadraticCurveTo(x * 1.12 + 0.1, y * 1.12, x * (1 + 0.12 * traits.fluff), y * (1 + 0.12 * traits.fluff));
  }
  g.stroke({ color: c.fur, width: 0.1, alpha: a, cap: 'round' });
  g.ellipse(0, 0, 1.3, 1.25).fill({ color: c.body, alpha: a });
  g.ellipse(0, 0.45, 0.75, 0.6).fill({ color: c.belly, alpha: a });
  spotPlaces.slice(0, traits.spots).forEach(([x, y]) => star(g, x, y, 0.16, c.glow, Math.min(1, looks.glow) * a));
  for (const side of [-1, 1]) {
    const ex = side * 0.75;
    if (traits.ears === 'round') g.circle(ex, -1.05, 0.35).fill({ color: c.body, alpha: a });
    else if (traits.ears === 'long') ellipse(g, ex, -1.5, 0.22, 0.65, side * 0.25, c.body, a);
    else if (traits.ears === 'pointed') g.poly([ex - 0.3, -0.9, ex + side * 0.2, -1.75, ex + 0.3, -0.85]).fill({ color: c.body, alpha: a });
    else for (const k of [-0.12, 0, 0.12]) line(g, ex, -1.05, ex + k + side * 0.1, -1.55, 0.1, c.fur, a);
  }
  for (let k = 0; k < traits.horns; k += 1) {
    const hx = traits.horns === 1 ? 0 : k === 0 ? -0.4 : 0.4;
    g.poly([hx - 0.14, -1.05, hx, -1.7, hx + 0.14, -1.05]).fill({ color: 0xffffff, alpha: a });
    g.circle(hx, -1.7, 0.09).fill({ color: c.glow, alpha: a });
  }
  if (traits.antenna) {
    line(g, 0, -1.2, 0.15, -1.9, 0.06, c.accent, a);
    g.circle(0.15, -1.95, 0.16).fill({ color: c.glow, alpha: a });
  }
  const eye = 0.28 * traits.eyes;
  for (const side of [-1, 1]) {
    const ex = side * 0.45;
    if (looks.blink) {
      g.moveTo(ex - eye, -0.25)
        .quadraticCurveTo(ex, -0.1, ex + eye, -0.25)
        .stroke({ color: inkColour, width: 0.07, alpha: a, cap: 'round' });
    } else {
      g.circle(ex, -0.25, eye).fill({ color: 0xffffff, alpha: a });
      g.circle(ex + looks.gaze[0] * eye * 0.3, -0.25 + looks.gaze[1] * eye * 0.3, eye * 0.7).fill({ color: c.accent, alpha: a });
      g.circle(ex + looks.gaze[0] * eye * 0.35, -0.25 + looks.gaze[1] * eye * 0.35, eye * 0.38).fill({ color: inkColour, alpha: a });
      g.circle(ex + 0.08, -0.33, eye * 0.18).fill({ color: 0xffffff, alpha: a });
    }
    g.circle(side * 0.8, 0.1, 0.16).fill({ color: c.accent, alpha: 0.45 * a });
  }
  if (looks.mouth > 0) g.ellipse(0, 0.2, 0.16, 0.1 + 0.12 * looks.mouth).fill({ color: c.accent, alpha: a });
  else g.moveTo(-0.18, 0.15).quadraticCurveTo(0, 0.3, 0.18, 0.15).stroke({ color: inkColour, width: 0.06, alpha: a, cap: 'round' });
  if (looks.bubble > 0) g.circle(0.7, -0.05, 0.1 + 0.25 * looks.bubble).stroke({ color: 0xffffff, width: 0.05, alpha: 0.8 * a });
}
