// @vitest-environment jsdom
import { AlphaFilter, Container, Graphics, GraphicsContext, type Buffer } from 'pixi.js';
import { joinMovingParts } from '../drawing/MovingParts';
import { describe, expect, it } from 'vitest';
import type { Stroke, StrokePoint } from '../../model/Stroke';
import type { BodySample } from './bodySampleAt';
import { DrawingLayer } from '../drawing/DrawingLayer';
import { pathPartBatch } from './pathPartBatch';
import { PathTexture, pathRowTexels } from './pathTexture';
import { riverPartKind } from './riverShader';
import { RiverView } from './RiverView';
import { streamPartKind } from './streamShader';
import { MoonwaterView } from './MoonwaterView';
import { moonwaterPartKind } from './moonwaterShader';
import { StreamView } from './StreamView';
import { canvasLayer } from '../../testSupport/settledCost';

function samples(count: number, from = 0): BodySample[] {
  return Array.from({ length: count }, (_, i) => ({ x: from + i, y: 2 * i, nx: 0, ny: 1, radius: 5, distance: i, time: 16 * i }));
}

describe('PathTexture', () => {
  it('keeps each path in its own range, rewrites in place while it fits and reuses a freed range', () => {
    const paths = new PathTexture();
    const a = paths.write(samples(3), undefined);
    const b = paths.write(samples(3, 100), undefined);
    expect(b.start).toBeGreaterThanOrEqual(a.start + a.capacity);
    const data = paths.source.resource as Float32Array;
    // (x, y, nx, ny) then (radius, distance, time, 0) per sample
    expect([...data.subarray(b.start * 4, b.start * 4 + 16)]).toEqual([100, 0, 0, 1, 5, 0, 0, 0, 101, 2, 0, 1, 5, 1, 16, 0]);
    expect(paths.write(samples(4), a)).toBe(a);
    const moved = paths.write(samples(40), a);
    expect(moved.start).not.toBe(a.start);
    expect(moved.count).toBe(40);
    // The freed range goes to the next path of its size.
    expect(paths.write(samples(2), undefined).start).toBe(a.start);
    paths.destroy();
  });

  it('adds rows when full and keeps the paths already written', () => {
    const paths = new PathTexture();
    const first = paths.write(samples(5, 7), undefined);
    const rows = paths.source.height;
    let last = first;
    for (let i = 0; i < 40; i += 1) last = paths.write(samples(200), undefined);
    expect(paths.source.height).toBeGreaterThan(rows);
    expect(paths.source.height * pathRowTexels).toBeGreaterThanOrEqual(last.start + last.capacity);
    const data = paths.source.resource as Float32Array;
    expect((data.length / 4) % pathRowTexels).toBe(0);
    expect(data[first.start * 4]).toBe(7);
    expect(data[(first.start + 8) * 4]).toBe(11);
    paths.destroy();
  });
});

function points(count: number): StrokePoint[] {
  return Array.from({ length: count }, (_, i) => ({ x: 100 + i * 8, y: 200 + 20 * Math.sin(i / 5), time: i * 16, pressure: 0.5, speed: 0.5, distance: i * 8 }));
}

function stroke(material: 'river' | 'stream' | 'moonwater', extra: Partial<Stroke> = {}): Stroke {
  return { id: 1, material, author: 'local', serial: 1, recipe: 1, seed: 5, startedAt: 1000, points: points(40), ...extra };
}

/** Shapes the view's own moving Graphics hold and show: everything after its body (the first child below any group that fades it whole). */
function ownMovingShapes(view: RiverView | StreamView | MoonwaterView): number {
  let shapes = 0;
  const visit = (node: Container) => {
    if (!node.visible || node.alpha <= 0) return;
    if (node instanceof Graphics) shapes += node.context.instructions.length;
    for (const child of node.children) visit(child);
  };
  let holder: Container = view.container;
  while (holder.children.length === 1) holder = holder.children[0]!;
  for (const child of holder.children.slice(1)) visit(child);
  return shapes;
}

/** Per kind: its view and its parts. */
const kinds = [
  ['river', (s: Stroke) => new RiverView(s), riverPartKind],
  ['stream', (s: Stroke) => new StreamView(s), streamPartKind],
  ['moonwater', (s: Stroke) => new MoonwaterView(s), moonwaterPartKind],
] as const;

describe.each(kinds)('%s moving parts', (material, make, kind) => {
  it('are drawn by its layer’s batch, over every view, and by the view itself under a filter', () => {
    const host = canvasLayer();
    const view = make(stroke(material));
    host.addChild(view.container);
    view.update(7000, 6, false);
    const batch = pathPartBatch(DrawingLayer.on(host)!, kind);
    batch.pack();
    expect(host.children[host.children.length - 1]).toBe(batch.meshes[0]);
    expect(batch.parts).toBeGreaterThan(0);
    expect(ownMovingShapes(view)).toBe(0);
    // A later view away from it shares its run, drawn over both.
    const later = make(stroke(material, { id: 2, points: points(40).map((p) => ({ ...p, y: p.y + 300 })) }));
    host.addChild(later.container);
    later.update(7000, 6, false);
    batch.pack();
    expect(batch.meshes).toHaveLength(1);
    expect(host.children[host.children.length - 1]).toBe(batch.meshes[0]);
    const both = batch.parts;
    // A shape painted after them, inside the box round both but meeting neither's parts, leaves the run whole.
    const between = host.addChild(new Graphics().rect(400, 380, 20, 20).fill(0x886644));
    // Under a finish filter the view leaves the batch and draws its parts itself.
    view.container.filters = [new AlphaFilter()];
    view.update(7016, 6.016, false);
    expect(batch.parts).toBeLessThan(both);
    expect(ownMovingShapes(view)).toBeGreaterThan(0);
    view.container.filters = [];
    view.update(7032, 6.032, false);
    expect(batch.parts).toBe(both);
    expect(ownMovingShapes(view)).toBe(0);
    batch.pack();
    expect(batch.meshes).toHaveLength(1);
    expect(host.getChildIndex(batch.meshes[0]!)).toBeGreaterThan(host.getChildIndex(between));
    between.destroy();
    // A stroke painted over the first one's parts cuts the run: those parts draw beneath it.
    const over = new Graphics().rect(150, 150, 100, 100).fill(0x886644);
    host.addChild(over);
    const last = make(stroke(material, { id: 3, points: points(40).map((p) => ({ ...p, y: p.y + 300 })) }));
    host.addChild(last.container);
    last.update(7000, 6, false);
    batch.pack();
    expect(batch.meshes).toHaveLength(2);
    const order = host.children;
    expect(order.indexOf(batch.meshes[0]!)).toBeLessThan(order.indexOf(over));
    expect(order.indexOf(batch.meshes[0]!)).toBeGreaterThan(order.indexOf(later.container));
    expect(order.indexOf(batch.meshes[1]!)).toBeGreaterThan(order.indexOf(last.container));
    last.destroy();
    view.destroy();
    later.destroy();
    expect(batch.parts).toBe(0);
    host.destroy();
  });

  it('keep the stroke’s time base until its clock jumps against the world’s', () => {
    const host = canvasLayer();
    const view = make(stroke(material));
    host.addChild(view.container);
    const batch = pathPartBatch(DrawingLayer.on(host)!, kind);
    batch.pack();
    const clock = () => (batch.meshes[0]!.geometry.getAttribute('aClock').buffer as Buffer).data as Float32Array;
    const baseAt = kind.attributes.aClock[0];
    view.update(1000 + 5000, 105, false);
    batch.pack();
    expect(batch.time).toBe(105);
    expect(clock()[baseAt]).toBeCloseTo(100, 3);
    const before = clock().slice();
    view.update(1000 + 6000, 106, false);
    expect(clock()).toEqual(before);
    // The world stood still while the stroke ran on (a live stroke in a pause).
    view.update(1000 + 9000, 106.5, false);
    expect(clock()[baseAt]).toBeCloseTo(97.5, 3);
    expect(clock()[baseAt + kind.floats]).toBeCloseTo(97.5, 3);
    // Reduced motion stops the parts: their motion flag falls to 0.
    view.update(1000 + 9016, 106.516, true);
    expect(clock()[baseAt + 1]).toBe(0);
    view.destroy();
    host.destroy();
  });
});

/** Points along straight lines through the corners given, one every 8 px or so. */
function line(...corners: number[]): StrokePoint[] {
  const out: StrokePoint[] = [];
  for (let c = 0; c + 3 < corners.length; c += 2) {
    const [x0, y0, x1, y1] = corners.slice(c, c + 4) as [number, number, number, number];
    const count = Math.ceil(Math.hypot(x1 - x0, y1 - y0) / 8);
    for (let i = c === 0 ? 0 : 1; i <= count; i += 1) {
      const x = x0 + ((x1 - x0) * i) / count;
      const y = y0 + ((y1 - y0) * i) / count;
      const last = out[out.length - 1];
      const distance = last ? last.distance + Math.hypot(x - last.x, y - last.y) : 0;
      out.push({ x, y, time: out.length * 16, pressure: 0.5, speed: 0.5, distance });
    }
  }
  return out;
}

describe.each(kinds)('%s strokes of one batch', (material, make, kind) => {
  it('end their run before a later view once that view’s parts in another batch come over them', () => {
    const host = canvasLayer();
    const view = make(stroke(material, { points: line(100, 100, 400, 100) }));
    host.addChild(view.container);
    view.update(7000, 6, false);
    // A later view drawn far below as a picture, whose parts later come over the first stroke's water.
    const later = new Container();
    const held = later.addChild(new Container());
    held.addChild(new Graphics().rect(100, 400, 300, 10).fill(0x336699));
    held.cacheAsTexture({ resolution: 1 });
    host.addChild(later);
    const batch = pathPartBatch(DrawingLayer.on(host)!, kind);
    batch.pack();
    const order = () =>
      host.children
        .filter((c) => c === view.container || c === later || batch.meshes.includes(c as never))
        .map((c) => (c === view.container ? 'stroke' : c === later ? 'later' : 'parts'));
    expect(order()).toEqual(['stroke', 'later', 'parts']);
    const dot = new GraphicsContext().circle(0, 0, 2).fill(0xffffff);
    const parts = joinMovingParts(later, [{ shape: { kind: 'traced', context: dot }, x: 250, y: 100 }], 1)!;
    batch.pack();
    expect(order()).toEqual(['stroke', 'parts', 'later']);
    parts.leave();
    batch.pack();
    expect(order()).toEqual(['stroke', 'later', 'parts']);
    view.destroy();
    host.destroy();
  });

  it('leave the batch of a layer they are moved out of and join the batch of the one they are moved into', () => {
    const [first, second] = [canvasLayer(), canvasLayer()];
    const view = make(stroke(material, { points: line(100, 100, 400, 100) }));
    first.addChild(view.container);
    view.update(7000, 6, false);
    const [inFirst, inSecond] = [first, second].map((host) => pathPartBatch(DrawingLayer.on(host)!, kind));
    expect([inFirst!.parts > 0, inSecond!.parts]).toEqual([true, 0]);
    second.addChild(view.container);
    view.update(7016, 6.016, false);
    expect([inFirst!.parts, inSecond!.parts > 0]).toEqual([0, true]);
    inSecond!.pack();
    expect(second.children.some((c) => inSecond!.meshes.includes(c as never))).toBe(true);
    view.destroy();
    first.destroy();
    second.destroy();
  });

  it('share a run where their boxes overlap but their water and parts lie apart, and split it where a later stroke crosses, in the order painted', () => {
    const host = canvasLayer();
    // A long L; a short stroke in its corner, inside the region round it but far from its water; then one across the first.
    const strokes = [line(100, 100, 400, 100, 400, 400), line(260, 240, 300, 200), line(250, 40, 250, 160)];
    const views = strokes.map((points, i) => {
      const view = make(stroke(material, { id: i + 1, points }));
      host.addChild(view.container);
      view.update(7000, 6, false);
      return view;
    });
    const batch = pathPartBatch(DrawingLayer.on(host)!, kind);
    batch.pack();
    const order = host.children.map((c) => (batch.meshes.includes(c as never) ? 'parts' : views.findIndex((v) => v.container === c))).filter((o) => o !== -1);
    expect(order).toEqual([0, 1, 'parts', 2, 'parts']);
    for (const v of views) v.destroy();
    host.destroy();
  });
});
