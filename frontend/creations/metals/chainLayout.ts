import { resampleStroke } from '../../model/resampleStroke';
import { strokeLength } from '../../model/strokeLength';
import { tapPx, type MetalStroke } from './metalScheme';

export const maxLinks = 400;

export interface ChainLink {
  readonly x: number;
  readonly y: number;
  readonly angle: number;
  readonly size: number;
  /** Seen edge-on. */
  readonly edge: boolean;
  readonly bornAt: number;
}

export interface ChainLayout {
  readonly links: readonly ChainLink[];
}

const linkSize = (p: number, v: number) => 4.2 + 1.6 * p + 1.4 * (1 - v);

export function chainLayout(stroke: MetalStroke): ChainLayout {
  const first = stroke.points[0]!;
  if (strokeLength(stroke) < tapPx) {
    const size = 4.4 + 1.6 * first.pressure;
    const links = [0, 1, 2, 3].map((j) => ({ x: first.x, y: first.y + j * size * 1.55, angle: Math.PI / 2, size, edge: j % 2 === 1, bornAt: first.time + 60 + 90 * j }));
    return { links };
  }
  const samples = resampleStroke(stroke, (s) => linkSize(s.pressure, s.speed) * 1.55).slice(0, maxLinks);
  return { links: samples.map((s, i) => ({ x: s.x, y: s.y, angle: s.angle, size: linkSize(s.pressure, s.speed), edge: i % 2 === 1, bornAt: s.time + 50 })) };
}
