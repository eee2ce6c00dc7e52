import type { Graphics } from 'pixi.js';
import type { Stroke, StrokeSample } from '../../model/Stroke';
import { resampleStroke } from '../../model/resampleStroke';
import { easeOutBack } from '../drawing/easing';

/** The stroke as a mineral layout reads it. */
export type MineralStroke = Pick<Stroke, 'points' | 'seed'>;

export const tau = Math.PI * 2;

/** How far any mineral draws past its stroke's points (the citrine halo reaches furthest), px. */
export const mineralReach = 120;

/** A stroke of fewer than two points. */
export const isSinglePoint = (stroke: MineralStroke): boolean => stroke.points.length < 2;

/** Samples every `spacing` px. */
export const samplesEvery = (stroke: MineralStroke, spacing: (s: StrokeSample) => number): StrokeSample[] => resampleStroke(stroke, spacing);

/** The overshoot that peaks near 1.07 (garnet, lapis). */
export const strongBack = (k: number): number => easeOutBack(k, 2.4, 1.4);

/** A cubic ease softened by c: it never passes 1. */
export const softCubic = (k: number, c: number): number => 1 - (1 - k) ** 3 * (1 + c * Math.sin(Math.PI * k));

const lifted = (c: number, s: number) => Math.round((c * s + 1 - s) * 255);

/** A hue h in turns at saturation s (1 the pure hue, less lifts it toward white). */
export function hueColour(h: number, s: number): number {
  const turn = ((h % 1) + 1) % 1;
  const six = turn * 6;
  const sector = Math.min(5, Math.floor(six));
  const f = six - sector;
  // The pure hue's channels, chosen without making anything: it is worked out every frame for the opal's fire.
  const r = sector === 0 || sector === 5 ? 1 : sector === 1 ? 1 - f : sector === 4 ? f : 0;
  const g = sector === 1 || sector === 2 ? 1 : sector === 0 ? f : sector === 3 ? 1 - f : 0;
  const b = sector === 3 || sector === 4 ? 1 : sector === 2 ? f : sector === 5 ? 1 - f : 0;
  return (lifted(r, s) << 16) | (lifted(g, s) << 8) | lifted(b, s);
}

/** A white star: a cross of half-size h, half-size diagonals and a small disc. */
export function gemStar(g: Graphics, x: number, y: number, h: number, alpha: number): void {
  g.moveTo(x - h, y)
    .lineTo(x + h, y)
    .moveTo(x, y - h)
    .lineTo(x, y + h);
  g.stroke({ color: 0xffffff, width: 1, alpha, cap: 'round' });
  const d = 0.5 * h * Math.SQRT1_2;
  g.moveTo(x - d, y - d)
    .lineTo(x + d, y + d)
    .moveTo(x + d, y - d)
    .lineTo(x - d, y + d);
  g.stroke({ color: 0xffffff, width: 0.7, alpha: 0.6 * alpha, cap: 'round' });
  g.circle(x, y, 0.26 * h).fill({ color: 0xffffff, alpha });
}

/** A cross of half-size h. */
export function cross(g: Graphics, x: number, y: number, h: number, width: number, colour: number, alpha: number): void {
  g.moveTo(x - h, y)
    .lineTo(x + h, y)
    .moveTo(x, y - h)
    .lineTo(x, y + h);
  g.stroke({ color: colour, width, alpha, cap: 'round' });
}

/** A filled polygon (flat x, y pairs) with an optional edge of colour, width and alpha. */
export function facet(g: Graphics, points: readonly number[], colour: number, alpha = 1, edge?: readonly [number, number, number]): void {
  g.poly(points as number[], true).fill({ color: colour, alpha });
  if (edge) g.stroke({ color: edge[0], width: edge[1], alpha: edge[2], join: 'round' });
}

/** One of three tones. */
export const toneOf = (rnd: () => number): number => Math.floor(3 * rnd());

/** The side of the stroke's heading: 1 when it runs rightward (or straight up or down), else -1. */
export const headingSide = (angle: number): number => (Math.cos(angle) >= 0 ? 1 : -1);

/** The latest of some times, ms; 0 for none. */
export function latestOf<T>(items: readonly T[], time: (item: T) => number): number {
  let most = 0;
  for (const item of items) most = Math.max(most, time(item));
  return most;
}

/** A y-ordered copy: items lower on the screen last. */
export const byY = <T extends { readonly y: number }>(items: readonly T[]): T[] => [...items].sort((a, b) => a.y - b.y);

/** Hides an empty Graphics, so the view's bounds never reach the origin. */
export function showIfDrawn(...layers: Graphics[]): void {
  for (const g of layers) {
    const box = g.context.bounds;
    g.visible = box.width > 0 || box.height > 0;
  }
}
