export const paintStyles = ['matte', 'metallic', 'pastel', 'glossy'] as const;

export type PaintStyle = (typeof paintStyles)[number];

export const defaultPaintStyle: PaintStyle = 'matte';

export function isPaintStyle(value: unknown): value is PaintStyle {
  return typeof value === 'string' && (paintStyles as readonly string[]).includes(value);
}
