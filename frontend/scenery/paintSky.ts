import type { Sky } from '../model/Scene';

/**
 * The stops of a glow that fades to nothing at `reach` (a fraction of its
 * radius). Canvas stops end at 1, so a farther reach ends at 1 with the
 * alpha it has there.
 */
export function glowStops(alpha: number, reach: number): [number, number][] {
  if (reach <= 1)
    return [
      [0, alpha],
      [reach, 0],
      [1, 0],
    ];
  return [
    [0, alpha],
    [1, alpha * (1 - 1 / reach)],
  ];
}

/** Paints a sky into a 2D canvas context of the given size in px. */
export function paintSky(context: CanvasRenderingContext2D, sky: Sky, width: number, height: number): void {
  context.fillStyle = sky.base;
  context.fillRect(0, 0, width, height);
  if (sky.gradient) {
    const gradient = context.createLinearGradient(0, 0, 0, height);
    for (const [position, colour] of sky.gradient) gradient.addColorStop(position, colour);
    context.fillStyle = gradient;
    context.fillRect(0, 0, width, height);
  }
  for (const glow of sky.glows ?? []) {
    const cx = glow.x * width;
    const cy = glow.y * height;
    const rx = Math.max(cx, width - cx) * Math.SQRT2;
    const ry = Math.max(cy, height - cy) * Math.SQRT2;
    if (!(rx > 0) || !(ry > 0)) continue;
    const gradient = context.createRadialGradient(0, 0, 0, 0, 0, 1);
    for (const [offset, alpha] of glowStops(glow.alpha, glow.reach)) {
      gradient.addColorStop(offset, `rgba(${glow.color},${alpha})`);
    }
    context.save();
    context.translate(cx, cy);
    context.scale(rx, ry);
    context.fillStyle = gradient;
    context.fillRect(-cx / rx, -cy / ry, width / rx, height / ry);
    context.restore();
  }
}
