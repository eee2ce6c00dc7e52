/** A colour stop of a radial gradient: offset 0 (centre) to 1 (edge) and a CSS colour. */
export type RadialStop = readonly [offset: number, colour: string];

/** A square canvas of `px` a side filled with a radial gradient from its centre to its edge. */
export function radialCanvas(px: number, stops: readonly RadialStop[]): HTMLCanvasElement {
  const canvas = document.createElement('canvas');
  canvas.width = px;
  canvas.height = px;
  const context = canvas.getContext('2d');
  if (context) {
    const half = px / 2;
    const gradient = context.createRadialGradient(half, half, 0, half, half, half);
    for (const [offset, colour] of stops) gradient.addColorStop(offset, colour);
    context.fillStyle = gradient;
    context.fillRect(0, 0, px, px);
  }
  return canvas;
}
