// @vitest-environment jsdom
import { buildContextBatches, Container, Graphics, GraphicsContext } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { BoxCache, drawnBoxes, graphicsBoxes } from './drawnBoxes';
import { boxesMeet, coverBoxes, mostBoxes, type PartBox } from './partBox';

/** The triangles the renderer draws a context with, as flat x, y triples. */
function triangles(context: GraphicsContext): number[][] {
  const geometryData = { vertices: [] as number[], uvs: [] as number[], indices: [] as number[] };
  buildContextBatches(context, { geometryData, batches: [] } as unknown as Parameters<typeof buildContextBatches>[1]);
  const out: number[][] = [];
  const v = geometryData.vertices;
  const i = geometryData.indices;
  for (let t = 0; t + 2 < i.length; t += 3) out.push([v[i[t]! * 2]!, v[i[t]! * 2 + 1]!, v[i[t + 1]! * 2]!, v[i[t + 1]! * 2 + 1]!, v[i[t + 2]! * 2]!, v[i[t + 2]! * 2 + 1]!]);
  return out;
}

/** Points spread over a triangle: its corners, its edges' middles and inner points. */
function pointsIn([ax, ay, bx, by, cx, cy]: number[]): [number, number][] {
  const out: [number, number][] = [];
  const steps = 6;
  for (let i = 0; i <= steps; i += 1) {
    for (let j = 0; i + j <= steps; j += 1) {
      const u = i / steps;
      const w = j / steps;
      out.push([ax! + (bx! - ax!) * u + (cx! - ax!) * w, ay! + (by! - ay!) * u + (cy! - ay!) * w]);
    }
  }
  return out;
}

const at = (x: number, y: number): PartBox => ({ left: x, top: y, right: x, bottom: y });

/** The points of the triangles the renderer fills for the context that lie in none of the boxes, but for rounding. */
function uncovered(context: GraphicsContext, boxes: readonly PartBox[]): [number, number][] {
  const missed: [number, number][] = [];
  const near = (x: number, y: number) => ({ left: x - 1e-9, top: y - 1e-9, right: x + 1e-9, bottom: y + 1e-9 });
  for (const t of triangles(context)) for (const [x, y] of pointsIn(t)) if (!boxes.some((b) => boxesMeet(b, near(x, y)))) missed.push([x, y]);
  return missed;
}

/** A band round a wavy centre line, offset `width` px to each side: the shape water bodies fill. */
function band(g: GraphicsContext, x0: number, y0: number, dx: number, dy: number, width: number, wave: number): GraphicsContext {
  const n = 40;
  const centre = Array.from({ length: n }, (_, i) => [x0 + dx * (i / (n - 1)), y0 + dy * (i / (n - 1)) + wave * Math.sin(i / 3)] as const);
  const side = (i: number, s: number) => {
    const [x, y] = centre[i]!;
    const [px, py] = centre[Math.max(0, i - 1)]!;
    const [qx, qy] = centre[Math.min(n - 1, i + 1)]!;
    const l = Math.hypot(qx - px, qy - py) || 1;
    return [x - ((qy - py) / l) * width * s, y + ((qx - px) / l) * width * s];
  };
  const points = [...centre.map((_, i) => side(i, 1)), ...centre.map((_, i) => side(n - 1 - i, -1))].flat();
  return g.poly(points).fill(0x336699);
}

const cases: [string, () => GraphicsContext][] = [
  ['a long diagonal band', () => band(new GraphicsContext(), 0, 0, 400, 300, 12, 0)],
  ['a wide wavy band that folds over itself', () => band(new GraphicsContext(), 0, 0, 160, 0, 60, 20)],
  ['a bow tie', () => new GraphicsContext().poly([0, 0, 200, 120, 200, 0, 0, 120]).fill(0xffffff)],
  ['a five-pointed star drawn in one line', () => new GraphicsContext().poly([100, 0, 160, 190, 0, 70, 200, 70, 40, 190]).fill(0xffffff)],
  ['a closed outline that runs back over itself', () => new GraphicsContext().poly([0, 0, 300, 0, 300, 40, 100, 40, 100, 0, 200, 0, 200, 80, 0, 80]).fill(0xffffff)],
  [
    'circles, ellipses, rectangles and a rounded rectangle',
    () => new GraphicsContext().circle(30, 30, 20).ellipse(200, 40, 60, 10).rect(0, 100, 300, 5).roundRect(50, 150, 200, 40, 12).fill(0xffffff),
  ],
  ['a disc with a hole cut in it', () => new GraphicsContext().circle(100, 100, 80).fill(0xffffff).circle(120, 100, 60).cut()],
  ['a sharp zigzag line with miter joins', () => new GraphicsContext().poly([0, 0, 200, 10, 0, 20, 200, 30, 0, 40], false).stroke({ width: 6, join: 'miter', miterLimit: 10 })],
  [
    'a long line with round caps, thin and wide',
    () => new GraphicsContext().moveTo(0, 0).lineTo(400, 300).stroke({ width: 1, cap: 'round' }).moveTo(0, 300).lineTo(400, 0).stroke({ width: 14, cap: 'square' }),
  ],
  ['a ring', () => new GraphicsContext().circle(100, 100, 90).stroke({ width: 3 })],
  ['a curve', () => new GraphicsContext().moveTo(0, 0).bezierCurveTo(300, -200, 300, 400, 0, 200).stroke({ width: 4, alignment: 0 })],
];

describe('graphicsBoxes', () => {
  it.each(cases)('covers every triangle the renderer fills for %s', (_, make) => {
    const context = make();
    const boxes = graphicsBoxes(context);
    expect(boxes.length).toBeGreaterThan(0);
    expect(boxes.length).toBeLessThanOrEqual(mostBoxes);
    expect(uncovered(context, boxes)).toEqual([]);
  });

  it('leaves out most of the box round a long diagonal band', () => {
    const context = band(new GraphicsContext(), 0, 0, 400, 300, 12, 0);
    const boxes = graphicsBoxes(context);
    // Far corners of the band's bounds, and its middle off the band.
    for (const [x, y] of [
      [380, 20],
      [20, 280],
      [300, 100],
    ] as const)
      expect(boxes.some((b) => boxesMeet(b, at(x, y)))).toBe(false);
    expect(boxes.some((b) => boxesMeet(b, at(200, 150)))).toBe(true);
  });

  it('is worked out again once the context changes', () => {
    const context = new GraphicsContext().rect(0, 0, 10, 10).fill(0xffffff);
    expect(graphicsBoxes(context).some((b) => boxesMeet(b, at(100, 100)))).toBe(false);
    context.rect(95, 95, 10, 10).fill(0xffffff);
    expect(graphicsBoxes(context).some((b) => boxesMeet(b, at(100, 100)))).toBe(true);
  });
});

describe('coverBoxes', () => {
  it('answers at most as many boxes as asked, every piece inside one of them', () => {
    const pieces = Array.from({ length: 300 }, (_, i) => ({
      left: (i * 37) % 500,
      top: (i * 91) % 300,
      right: ((i * 37) % 500) + 1 + (i % 7),
      bottom: ((i * 91) % 300) + 2 + (i % 5),
    }));
    for (const most of [1, 4, 16]) {
      const cover = coverBoxes(pieces, most);
      expect(cover.length).toBeLessThanOrEqual(most);
      for (const p of pieces) {
        for (const [x, y] of [
          [p.left, p.top],
          [p.right, p.bottom],
          [p.left, p.bottom],
          [p.right, p.top],
        ] as const)
          expect(cover.some((b) => boxesMeet(b, at(x, y)))).toBe(true);
      }
    }
  });
});

describe('drawnBoxes', () => {
  const look = { bounds: () => ({ left: 0, top: 0, right: 0, bottom: 0 }), spreads: () => false, view: () => false, cache: new BoxCache() };
  const picture = (x: number) => {
    const node = new Container();
    const held = new Container();
    held.addChild(new Graphics(band(new GraphicsContext(), 0, 0, 200, 150, 8, 0)));
    node.addChild(held);
    node.position.set(x, 0);
    return { node, held };
  };

  it('covers a picture held in a texture by its shapes, where it stands in the layer, grown by the fringe and a texel and a half', () => {
    const host = new Container({ isRenderGroup: true });
    const { node, held } = picture(50);
    host.addChild(node);
    held.cacheAsTexture({ resolution: 0.5 });
    const drawn = drawnBoxes(node, host, 2, look);
    expect(drawn.live).toBe(false);
    const hit = (x: number, y: number) => drawn.set.boxes.some((b) => boxesMeet(b, at(x, y)));
    expect(hit(150, 75)).toBe(true);
    // 8 px off the band's edge, within 2 px and three texels of half a px.
    expect(hit(150 + 8 + 2 + 3 - 0.5, 75)).toBe(true);
    expect(hit(250, 10)).toBe(false);
    expect(hit(0, 0)).toBe(false);
  });

  it('calls drawing done anew each frame live, and leaves hidden nodes out', () => {
    const host = new Container({ isRenderGroup: true });
    const { node, held } = picture(0);
    host.addChild(node);
    expect(drawnBoxes(node, host, 2, look).live).toBe(true);
    held.cacheAsTexture({ resolution: 1 });
    const moving = node.addChild(new Graphics().rect(0, 0, 5, 5).fill(0xffffff));
    expect(drawnBoxes(node, host, 2, look).live).toBe(true);
    moving.visible = false;
    expect(drawnBoxes(node, host, 2, look).live).toBe(false);
  });
});
