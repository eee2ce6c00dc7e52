/** An element of a glyph: its name and its own attributes. */
export type GlyphElement = 'path' | 'circle' | 'ellipse' | 'rect' | 'polygon';
export type GlyphAttributes = Readonly<Record<string, string | number>>;

/** Path data drawn as a stroked path, or an element with its attributes. */
export type GlyphPart = string | readonly [GlyphElement, GlyphAttributes];

/** A small line icon in a 32 by 32 unit box, y down. */
export type Glyph = readonly GlyphPart[];

const round = (value: number): number => Math.round(value * 10) / 10;
const pt = (x: number, y: number): string => `${round(x)} ${round(y)}`;

/** A path filled with the current colour (0.15 unless given) and stroked. */
export const filled = (d: string, fillOpacity = 0.15): GlyphPart => ['path', { d, fill: 'currentColor', 'fill-opacity': fillOpacity }];

/** A stroked path at reduced opacity. */
export const faint = (d: string, opacity = 0.45): GlyphPart => ['path', { d, opacity }];

export const circle = (cx: number, cy: number, r: number): GlyphPart => ['circle', { cx, cy, r }];

export const filledCircle = (cx: number, cy: number, r: number, fillOpacity = 0.15): GlyphPart => ['circle', { cx, cy, r, fill: 'currentColor', 'fill-opacity': fillOpacity }];

/** A solid dot without an outline. */
export const dot = (cx: number, cy: number, r = 1): GlyphPart => ['circle', { cx, cy, r, fill: 'currentColor', stroke: 'none' }];

export const ellipse = (cx: number, cy: number, rx: number, ry: number, fill = false): GlyphPart => [
  'ellipse',
  fill ? { cx, cy, rx, ry, fill: 'currentColor', 'fill-opacity': 0.15 } : { cx, cy, rx, ry },
];

export const rect = (x: number, y: number, width: number, height: number, corner = 0, fill = false): GlyphPart => {
  const base: Record<string, number | string> = { x, y, width, height };
  if (corner > 0) base.rx = corner;
  if (fill) Object.assign(base, { fill: 'currentColor', 'fill-opacity': 0.15 });
  return ['rect', base];
};

/** A path moved, turned (degrees) and scaled; the line width stays that of the icon. */
export const placed = (d: string, x: number, y: number, rotate = 0, scale = 1, fill = true): GlyphPart => {
  const attributes: Record<string, number | string> = {
    d,
    transform: `translate(${x} ${y}) rotate(${rotate}) scale(${scale})`,
    'stroke-width': round((1.3 / scale) * 100) / 100,
  };
  if (fill) Object.assign(attributes, { fill: 'currentColor', 'fill-opacity': 0.15 });
  return ['path', attributes];
};

export const leaf = 'M0 0C-6-3-6-11 0-15 6-11 6-3 0 0Z';
export const stem = 'M0 3V-11';
export const notchedLeaf = 'M0 0C-6-3-6-10-1.5-11L0-9.5 1.5-11C6-10 6-3 0 0Z';

/** A four-point sparkle of radius r. */
export function sparkle(cx: number, cy: number, r: number): string {
  const k = 0.22 * r;
  return (
    `M${pt(cx, cy - r)}Q${pt(cx + k, cy - k)} ${pt(cx + r, cy)}Q${pt(cx + k, cy + k)} ${pt(cx, cy + r)}` +
    `Q${pt(cx - k, cy + k)} ${pt(cx - r, cy)}Q${pt(cx - k, cy - k)} ${pt(cx, cy - r)}Z`
  );
}

/** A five-point star: ten corners alternating r and 0.45 r, starting straight up. */
export function star(cx: number, cy: number, r: number): string {
  const corners: string[] = [];
  for (let i = 0; i < 10; i += 1) {
    const radius = i % 2 === 0 ? r : 0.45 * r;
    const angle = -Math.PI / 2 + (i * Math.PI) / 5;
    corners.push(pt(cx + radius * Math.cos(angle), cy + radius * Math.sin(angle)));
  }
  return `M${corners.join(' ')}Z`;
}

/** n short uneven ticks around a circle of the given radius. */
export function tickRing(cx: number, cy: number, radius: number, n: number): string {
  let d = '';
  for (let i = 0; i < n; i += 1) {
    const angle = (2 * Math.PI * i) / n + 0.3 * Math.sin(7.3 * i);
    const length = 1.4 + 0.4 * ((37 * i) % 7);
    const turn = angle + 0.49 * Math.sin(3.1 * i);
    const x = cx + radius * Math.cos(angle);
    const y = cy + radius * Math.sin(angle);
    d += `M${pt(x, y)}L${pt(x + length * Math.cos(turn), y + length * Math.sin(turn))}`;
  }
  return d;
}

/** An ellipse turned by `degrees`, written as two arcs. */
export function turnedEllipse(cx: number, cy: number, rx: number, ry: number, degrees: number): string {
  const a = (degrees * Math.PI) / 180;
  const dx = rx * Math.cos(a);
  const dy = rx * Math.sin(a);
  return `M${pt(cx - dx, cy - dy)}A${round(rx)} ${round(ry)} ${degrees} 1 0 ${pt(cx + dx, cy + dy)}` + `A${round(rx)} ${round(ry)} ${degrees} 1 0 ${pt(cx - dx, cy - dy)}Z`;
}

/** n dots on the golden-angle spiral of a seed head. */
export function seedSpiral(n: number, cx = 16, cy = 16): GlyphPart[] {
  const dots: GlyphPart[] = [];
  for (let i = 0; i < n; i += 1) {
    const root = Math.sqrt((i + 0.5) / n);
    const angle = i * 2.399963;
    const radius = 5 + 9 * root;
    const size = root < 0.55 ? 1.2 : root < 0.8 ? 0.9 : 0.65;
    dots.push(dot(round(cx + radius * Math.cos(angle)), round(cy + radius * Math.sin(angle)), size));
  }
  return dots;
}

/** n dots scattered in a box by a small linear congruential generator. */
export function scattered(n: number, x: number, y: number, width: number, height: number, seed: number, r = 0.9): GlyphPart[] {
  let s = seed;
  const next = (): number => {
    s = (1103515245 * s + 12345) % 2147483648;
    return s / 2147483648;
  };
  const dots: GlyphPart[] = [];
  for (let i = 0; i < n; i += 1) dots.push(dot(round(x + next() * width), round(y + next() * height), r));
  return dots;
}

/** A quill from (8, 24) to (26, 5) with ten pairs of barbs and the vane outline through their tips. */
export function feather(): GlyphPart[] {
  const from = { x: 8, y: 24 };
  const to = { x: 26, y: 5 };
  const dx = to.x - from.x;
  const dy = to.y - from.y;
  const length = Math.hypot(dx, dy);
  const nx = -dy / length;
  const ny = dx / length;
  let barbs = '';
  const left: string[] = [];
  const right: string[] = [];
  for (let i = 0; i < 10; i += 1) {
    const t = (i + 0.5) / 10;
    let reach = 2.5 + 5.5 * Math.sin(Math.PI * Math.min(1, 1.08 * t));
    const x = from.x + dx * t;
    const y = from.y + dy * t;
    const back = 2.5;
    const bx = (dx / length) * back;
    const by = (dy / length) * back;
    const leftReach = i === 3 ? reach * 0.3 : reach;
    if (i === 6) reach *= 0.3;
    const l = pt(x + nx * leftReach - bx, y + ny * leftReach - by);
    const r = pt(x - nx * reach - bx, y - ny * reach - by);
    barbs += `M${pt(x, y)}L${l}M${pt(x, y)}L${r}`;
    left.push(l);
    right.push(r);
  }
  const vane = `M${pt(from.x, from.y)}L${left.join(' ')} ${pt(to.x, to.y)} ${right.reverse().join(' ')}Z`;
  return [filled(vane, 0.1), `M${pt(from.x - 3, from.y + 3)}L${pt(to.x, to.y)}`, faint(barbs, 0.5)];
}

/** Five barbs along the diagonal from (5, 27) to (27, 5). */
export function zigzag(): string {
  let d = 'M5 27';
  for (let i = 1; i <= 5; i += 1) {
    const t = i / 5;
    const mid = (i - 0.5) / 5;
    d += `L${pt(5 + 22 * mid + 3, 27 - 22 * mid + 3)}L${pt(5 + 22 * t, 27 - 22 * t)}`;
  }
  return d;
}

/** A line of n half-circle arcs of the given diameter, starting at (x, y). */
export function scallops(x: number, y: number, n: number, diameter: number): string {
  let d = `M${pt(x, y)}`;
  const r = diameter / 2;
  for (let i = 0; i < n; i += 1) d += `a${round(r)} ${round(r)} 0 0 1 ${round(diameter)} 0`;
  return d;
}
