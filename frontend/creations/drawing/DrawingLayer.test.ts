// @vitest-environment jsdom
import { Container, Graphics, GraphicsContext } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { DrawingLayer } from './DrawingLayer';
import { layerClock } from './layerClock';
import { joinMovingParts, PartLayer } from './MovingParts';
import type { MovingPart } from './movingPart';

const dot = new GraphicsContext().circle(0, 0, 2).fill({ color: 0xffffff, alpha: 1 });
const partAt = (x: number, y: number): MovingPart[] => [{ shape: { kind: 'traced', context: dot }, x, y }];

/** A layer as the canvas makes one, with its clock at `seconds`. */
function layerAt(seconds: number): DrawingLayer {
  const layer = new DrawingLayer(new Container({ isRenderGroup: true }));
  layer.run(seconds);
  return layer;
}

/** A view whose body is a box, put into `layer`. */
function viewIn(layer: DrawingLayer, x: number): Container {
  const view = new Container();
  view.addChild(new Graphics().rect(x, 0, 50, 50).fill(0x336699));
  layer.host.addChild(view);
  return view;
}

describe('drawing layers', () => {
  it('keep their own clocks, batches and reaches', () => {
    const a = layerAt(5);
    const b = layerAt(9);
    const inA = viewIn(a, 0);
    const inB = viewIn(b, 0);
    const ha = joinMovingParts(inA, partAt(25, 25), 1)!;
    const hb = joinMovingParts(inB, partAt(25, 25), 2)!;
    expect([layerClock(a.host), layerClock(b.host)]).toEqual([5, 9]);
    expect([ha.t0, hb.t0]).toEqual([4, 7]);
    expect(PartLayer.of(inA)).not.toBe(PartLayer.of(inB));
    expect([...a.reaches]).toEqual([ha]);
    expect([...b.reaches]).toEqual([hb]);
    for (const layer of [a, b]) PartLayer.in(layer).prepareFrame();
    expect(a.host.children).toContain(PartLayer.in(a).meshes[0]);
    expect(a.host.children).not.toContain(PartLayer.in(b).meshes[0]);
  });

  it('let a view moved to another layer leave its first batch and join the second', () => {
    const a = layerAt(5);
    const b = layerAt(9);
    const view = viewIn(a, 0);
    const handle = joinMovingParts(view, partAt(25, 25), 1)!;
    expect(handle.tick(1.1)).toBe(true);
    b.host.addChild(view);
    expect(handle.runsAlone()).toBe(false);
    expect(handle.tick(1.2)).toBe(false);
    handle.leave();
    expect(a.reaches.size).toBe(0);
    const again = joinMovingParts(view, partAt(25, 25), 1)!;
    expect(again.layer).toBe(PartLayer.in(b));
    expect(again.t0).toBe(8);
    expect(again.runsAlone()).toBe(true);
  });

  it('free their batches when destroyed, and their views then draw their parts themselves', () => {
    const a = layerAt(5);
    const view = viewIn(a, 0);
    const handle = joinMovingParts(view, partAt(25, 25), 1)!;
    const parts = PartLayer.in(a);
    parts.prepareFrame();
    const mesh = parts.meshes[0]!;
    a.destroy();
    expect(mesh.destroyed).toBe(true);
    expect(a.host.children.filter((c) => c !== view)).toEqual([]);
    expect(a.reaches.size).toBe(0);
    expect(handle.runsAlone()).toBe(false);
    expect(handle.tick(1.1)).toBe(false);
    expect(DrawingLayer.of(view)).toBeUndefined();
    expect(layerClock(a.host)).toBeUndefined();
    expect(joinMovingParts(view, partAt(25, 25), 1)).toBeUndefined();
  });

  it('are destroyed with the container they are handed on', () => {
    const a = layerAt(5);
    const view = viewIn(a, 0);
    joinMovingParts(view, partAt(25, 25), 1);
    PartLayer.in(a).prepareFrame();
    const mesh = PartLayer.in(a).meshes[0]!;
    a.host.destroy({ children: true });
    expect(a.destroyed).toBe(true);
    expect(mesh.destroyed).toBe(true);
  });

  it('are found from a view through the nearest container that carries one', () => {
    const outer = layerAt(1);
    const inner = new DrawingLayer(new Container());
    outer.host.addChild(inner.host);
    const view = new Container();
    inner.host.addChild(new Container()).addChild(view);
    expect(DrawingLayer.of(view)).toBe(inner);
    expect(DrawingLayer.of(inner.host)).toBe(outer);
    expect(DrawingLayer.of(new Container())).toBeUndefined();
  });
});
