// @vitest-environment jsdom
import { AlphaFilter, Container, Graphics, Mesh, type Buffer } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import type { CreationView } from '../contract/CreationView';
import { cullReach, viewAnimates, viewRests } from '../contract/frameHints';
import { partFloats } from '../drawing/partVertices';
import type { Stroke, StrokePoint } from '../../model/Stroke';
import { iceLayout } from './iceLayout';
import { lakeLayout, lakeSampleAt } from './lakeLayout';
import { moonwaterLayout, moonwaterSampleAt } from './moonwaterLayout';
import { pondLayout } from './pondLayout';
import { riverLayout, riverSampleAt } from './riverLayout';
import { RiverView } from './RiverView';
import { springLayout, springSampleAt } from './springLayout';
import { streamLayout, streamSampleAt } from './streamLayout';
import { waterBodyViews } from './waterBodyViews';
import { strokePoints as points } from '../../testSupport/testStrokes';
import { canvasLayer, runLayerClock } from '../../testSupport/settledCost';

const line = (count: number, speed = 0.4) => points(count, (i) => ({ x: 100 + i * 6, y: 200 + 30 * Math.sin(i / 8) }), speed);

function stroke(material: string, pts: StrokePoint[], extra: Partial<Stroke> = {}): Stroke {
  return { id: 1, material: material as Stroke['material'], author: 'local', serial: 1, recipe: 1, seed: 99, startedAt: 1000, points: pts, ...extra };
}

describe('every water body', () => {
  const kinds = Object.keys(waterBodyViews) as (keyof typeof waterBodyViews)[];
  it.each(kinds)('%s draws the same from the same seed, grows, survives reduced motion and frees everything', (kind) => {
    const pts = line(40);
    const make = () => waterBodyViews[kind](stroke(kind, pts));
    const a = make();
    const b = make();
    const widths: number[] = [];
    for (const t of [1000, 1100, 1400, 1800, 4000, 9000]) {
      a.update(t, t / 1000, false);
      b.update(t, t / 1000, false);
      widths.push(a.container.getLocalBounds().width);
    }
    // It grows from its first moment to the whole stroke.
    expect(widths[5]!).toBeGreaterThan(widths[0]!);
    expect(widths[5]!).toBeGreaterThan(0.9 * (pts[pts.length - 1]!.x - pts[0]!.x));
    expect(a.container.getLocalBounds()).toEqual(b.container.getLocalBounds());
    a.update(9100, 9.1, true);
    a.update(9200, 9.2, true);
    const children = [...a.container.children];
    a.destroy();
    b.destroy();
    expect(a.container.destroyed).toBe(true);
    expect(children.every((c) => c.destroyed)).toBe(true);
  });

  const layouts = {
    river: riverLayout,
    stream: streamLayout,
    spring: springLayout,
    lake: lakeLayout,
    pond: pondLayout,
    ice: iceLayout,
    moonwater: moonwaterLayout,
  } satisfies Record<(typeof kinds)[number], (s: Stroke) => unknown>;

  it('has a layout for every kind it serves', () => {
    expect(Object.keys(layouts).sort()).toEqual([...kinds].sort());
  });

  it.each(kinds)('%s lays out the same from the same seed and differently from another', (kind) => {
    const pts = line(60, 0.9);
    const layout = layouts[kind];
    const first = layout(stroke(kind, pts));
    expect(
      layout(
        stroke(
          kind,
          pts.map((p) => ({ ...p })),
        ),
      ),
    ).toEqual(first);
    expect(layout(stroke(kind, pts, { seed: 100 }))).not.toEqual(first);
    expect(layout(stroke(kind, pts, { seed: 4000000000 }))).not.toEqual(first);
  });

  it.each(kinds)('%s measures only what it shows, never the origin', (kind) => {
    const pts = points(40, (i) => ({ x: 400 + i * 6, y: 300 + 20 * Math.sin(i / 8) }));
    const view = waterBodyViews[kind](stroke(kind, pts));
    for (const t of [1000, 1040, 1100, 1300, 1700, 2000, 2300, 2800, 9000]) {
      view.update(t, t / 1000, false);
      const box = view.container.getLocalBounds();
      if (box.width === 0) continue;
      expect(box.minX, `at ${t}`).toBeGreaterThan(300);
      expect(box.minY, `at ${t}`).toBeGreaterThan(200);
    }
    view.destroy();
  });

  /**
   * Updates a view frame by frame from `from` to `to` ms; answers the kinds of
   * node that moved, faded, changed their shapes or were shown or hidden
   * outside a render group of the view, how many redrawn shapes kept their
   * outline, whether anything changed at all and whether nodes were made.
   */
  function watchFrames(view: CreationView, from: number, to: number) {
    const tree = () => {
      const all: Container[] = [];
      const walk = (c: Container) => {
        all.push(c);
        c.children.forEach(walk);
      };
      walk(view.container);
      return all;
    };
    const nodes = tree();
    const inGroup = (c: Container) => {
      for (let n: Container | null = c; n; n = n === view.container ? null : n.parent) if (n.isRenderGroup) return true;
      return false;
    };
    const outlines = (g: Graphics) => g.context.instructions.map((x) => JSON.stringify((x.data as { path?: { instructions: unknown } }).path?.instructions ?? null));
    const state = (c: Container) => ({
      look: [c.visible, c.alpha, c.x, c.y, c.scale.x, c.scale.y, c.rotation].join(),
      instructions: c instanceof Graphics ? [...c.context.instructions] : [],
      outlines: c instanceof Graphics ? outlines(c) : [],
    });
    let last = nodes.map(state);
    let kept = 0;
    const outside = new Set<Container>();
    const crowded = new Set<Container>();
    /** The other shapes in the render group that holds a node. */
    const groupMates = (c: Container) => {
      let group: Container = c;
      while (!group.isRenderGroup && group.parent) group = group.parent;
      const mates: Container[] = [];
      const walk = (n: Container) => {
        if (n !== c && n instanceof Graphics) mates.push(n);
        for (const child of n.children) if (!child.isRenderGroup) walk(child);
      };
      walk(group);
      return mates;
    };
    let changed = false;
    for (let t = from; t <= to; t += 16) {
      view.update(t, t / 1000, false);
      const now = nodes.map(state);
      nodes.forEach((c, i) => {
        const before = last[i]!;
        const after = now[i]!;
        const redrawn = after.instructions.length !== before.instructions.length || after.instructions.some((x, j) => x !== before.instructions[j]);
        // A redrawn shape whose outline is as it was should have moved by alpha or been left alone.
        if (redrawn) kept += after.outlines.filter((o) => before.outlines.includes(o)).length;
        // A redrawn shape makes the renderer pack its whole group again, so it should be alone in it.
        if (redrawn && groupMates(c).length > 0) crowded.add(c);
        if (redrawn || after.look !== before.look) {
          changed = true;
          // Only a node that changed in the layer's own group makes the renderer pack and upload the whole layer again.
          if (!inGroup(c)) outside.add(c);
        }
      });
      last = now;
    }
    return {
      outside: [...outside].map((c) => c.constructor.name),
      kept,
      changed,
      same: tree().every((c, i) => c === nodes[i]) && tree().length === nodes.length,
      crowded: crowded.size,
    };
  }

  it.each(kinds)('%s once settled makes no display object and changes nothing outside a render group of its moving parts', (kind) => {
    const view = waterBodyViews[kind](stroke(kind, line(40)));
    for (let t = 1000; t <= 9000; t += 16) view.update(t, t / 1000, false);
    const { crowded, ...watched } = watchFrames(view, 9016, 11000);
    expect(watched).toEqual({ outside: [], kept: 0, changed: true, same: true });
    // The river's flow marks share their group only with spray that has long faded.
    if (kind !== 'river') expect(crowded, 'shapes redrawn beside others in their render group').toBe(0);
    view.destroy();
  });

  it.each(kinds)('%s while it grows redraws its body in a render group of its own', (kind) => {
    const view = waterBodyViews[kind](stroke(kind, line(40)));
    view.update(1000, 1, false);
    const { outside, changed } = watchFrames(view, 1016, 1400);
    expect({ outside, changed }).toEqual({ outside: [], changed: true });
    view.destroy();
  });

  it.each(kinds)('%s copes with a one-point tap and with points appended in place', (kind) => {
    const pts: StrokePoint[] = [{ x: 50, y: 50, time: 0, pressure: 0.5, speed: 0, distance: 0 }];
    const s = stroke(kind, pts);
    const view = waterBodyViews[kind](s);
    view.update(1500, 1.5, false);
    expect(view.container.getLocalBounds().width).toBeGreaterThan(0);
    (s.points as StrokePoint[]).push(...line(30).slice(1));
    view.update(3000, 3, false);
    expect(view.container.getLocalBounds().width).toBeGreaterThan(40);
    view.destroy();
  });
});

/** What a picture is made of: every shown node's place, alpha and, for graphics, its bounds. */
function pictureOf(node: Container): string[] {
  const out: string[] = [];
  const walk = (n: Container) => {
    // A transparent node shows nothing, wherever it was last placed.
    if (!n.visible || n.alpha === 0) return void out.push('hidden');
    const shape = n instanceof Graphics ? JSON.stringify(n.getLocalBounds()) : '';
    out.push(`${n.x.toFixed(3)},${n.y.toFixed(3)},${n.alpha.toFixed(4)},${shape}`);
    for (const child of n.children) walk(child);
  };
  walk(node);
  return out;
}

describe('the still water bodies between frames', () => {
  const still = ['lake', 'pond', 'ice', 'moonwater'] as const;
  it.each(still)('%s may be skipped out of sight and rests only once settled under reduced motion', (kind) => {
    const view = waterBodyViews[kind](stroke(kind, line(40)));
    expect(cullReach(view)).toBeGreaterThan(0);
    view.update(1200, 1.2, true);
    expect(viewRests(view)).toBe(false);
    view.update(9000, 9, true);
    expect(viewRests(view)).toBe(true);
    const settled = pictureOf(view.container);
    view.update(23456, 23.456, true);
    expect(pictureOf(view.container)).toEqual(settled);
    view.update(24000, 24, false);
    expect(viewRests(view)).toBe(false);
    const moving = pictureOf(view.container);
    view.update(26500, 26.5, false);
    expect(pictureOf(view.container)).not.toEqual(moving);
    view.destroy();
  });

  it.each(still)('%s draws the same picture for a time however many frames it missed', (kind) => {
    const skipping = waterBodyViews[kind](stroke(kind, line(40)));
    const every = waterBodyViews[kind](stroke(kind, line(40)));
    for (let t = 1000; t <= 7000; t += 16) every.update(t, t / 1000, false);
    skipping.update(1000, 1, false);
    skipping.update(1300, 1.3, false);
    skipping.update(7000, 7, false);
    expect(pictureOf(skipping.container)).toEqual(pictureOf(every.container));
    skipping.destroy();
    every.destroy();
  });
});

describe('river', () => {
  it('keeps its early samples and spray when points are appended', () => {
    const pts = line(60, 0.8);
    const whole = riverLayout(stroke('river', pts));
    const part = riverLayout(stroke('river', pts.slice(0, 30)));
    expect(whole.samples.slice(0, 29)).toEqual(part.samples.slice(0, 29));
    expect(whole.phase).toBe(part.phase);
    expect(whole.spray.slice(0, part.spray.length)).toEqual(part.spray);
  });

  it('makes spray only where painted fast, never in the first 20 px, a pair at most per 23 px', () => {
    const slow = riverLayout(stroke('river', line(60, 0.5)));
    expect(slow.spray).toEqual([]);
    const fast = riverLayout(stroke('river', line(60, 0.9)));
    expect(fast.spray.length % 2).toBe(0);
    expect(fast.spray.length).toBeGreaterThan(0);
    const starts = fast.spray.filter((_, i) => i % 2 === 0).map((d) => d.time - 80);
    const distances = starts.map((t) => line(60)[t / 16]!.distance);
    expect(distances[0]).toBeGreaterThanOrEqual(20);
    for (let i = 1; i < distances.length; i += 1) expect(distances[i]! - distances[i - 1]!).toBeGreaterThanOrEqual(23);
  });

  it('settles 350 ms after its last point and never redraws its body again', () => {
    const view = new RiverView(stroke('river', line(20)));
    view.update(1000 + 19 * 16 + 300, 1, false);
    expect(view.isSettled).toBe(false);
    view.update(1000 + 19 * 16 + 351, 1, false);
    expect(view.isSettled).toBe(true);
    view.destroy();
  });

  it('draws a size-2 river through three stencilled bands with the band alphas and no filter', () => {
    const view = new RiverView(stroke('river', line(20), { size: 2 }));
    view.update(2000, 2, false);
    const nodes: Container[] = [];
    const walk = (c: Container) => c.children.forEach((child) => (nodes.push(child), walk(child)));
    walk(view.container);
    const washes = nodes.filter((c): c is Graphics => c instanceof Graphics && c.mask instanceof Graphics);
    const alphas = washes.map((g) => (g.context.instructions[0]!.data.style as { alpha: number }).alpha);
    expect(alphas).toEqual([0.14, 0.68, 0.28]);
    // Each band's coverage is the stencil of its wash and is not drawn itself.
    for (const wash of washes) expect(nodes).toContain(wash.mask);
    expect(nodes.every((c) => !c.filters || (c.filters as unknown[]).length === 0)).toBe(true);
    expect(view.container.filters ?? []).toHaveLength(0);
    view.destroy();
  });

  it('blends between samples and holds the ends', () => {
    const layout = riverLayout(stroke('river', line(10)));
    const s = layout.samples;
    expect(riverSampleAt(s, -5)).toBe(s[0]);
    expect(riverSampleAt(s, 1e6)).toBe(s[s.length - 1]);
    const mid = riverSampleAt(s, (s[2]!.distance + s[3]!.distance) / 2);
    expect(Math.hypot(mid.nx, mid.ny)).toBeCloseTo(1, 9);
    expect(mid.time).toBeCloseTo((s[2]!.time + s[3]!.time) / 2, 9);
  });
});

describe('samplers', () => {
  it.each([
    [riverSampleAt, 'A river needs at least one sample'],
    [streamSampleAt, 'A brook needs at least one point'],
    [springSampleAt, 'A rivulet needs at least one point'],
    [lakeSampleAt, 'A lake needs at least one point'],
    [moonwaterSampleAt, 'Moonwater needs at least one point'],
  ])('fail with their message on an empty list', (sampler, message) => {
    expect(() => sampler([], 10)).toThrow(message);
  });
});

describe('pond', () => {
  it('fills a drawn loop and follows an open line', () => {
    const loop = points(80, (i) => ({ x: 300 + 80 * Math.cos((i / 79) * 6.2), y: 300 + 60 * Math.sin((i / 79) * 6.2) }));
    expect(pondLayout(stroke('pond', loop)).shape).toBe('loop');
    expect(pondLayout(stroke('pond', line(40))).shape).toBe('line');
    expect(pondLayout(stroke('pond', line(1))).shape).toBe('tap');
  });
});

describe('settled water bodies in a layer', () => {
  const batched = ['lake', 'pond', 'ice', 'spring'] as const;
  it.each(batched)('%s hands its details to the layer once settled, then changes nothing per frame, and takes them back for a new point', (kind) => {
    const layer = canvasLayer();
    const s = stroke(kind, line(40));
    const view = waterBodyViews[kind](s) as CreationView & { readonly batched: boolean };
    layer.addChild(view.container);
    for (let t = 1000; t <= 9000; t += 16) view.update(t, t / 1000, false);
    expect(view.batched).toBe(true);
    const settled = pictureOf(view.container);
    for (let t = 9016; t <= 11000; t += 16) view.update(t, t / 1000, false);
    expect(pictureOf(view.container)).toEqual(settled);
    const end = s.points[s.points.length - 1]!;
    (s.points as StrokePoint[]).push({ ...end, x: end.x + 300, distance: end.distance + 300, time: 20000 });
    view.update(11016, 11.016, false);
    expect(view.batched).toBe(false);
    expect(pictureOf(view.container)).not.toEqual(settled);
    view.destroy();
    expect(layer.children.filter((c) => c.children.length > 0 || c.constructor.name !== 'Container')).toEqual([]);
  });
});

describe('a growing lake', () => {
  const shapesOf = (view: CreationView) => (view.container.children[1] as Container).children.filter((c) => c instanceof Graphics);

  it('keeps the ripples and glints it drew while its body grows and makes shapes only for those its water reaches', () => {
    const view = waterBodyViews.lake(stroke('lake', line(60)));
    const seen = new Set<Container>();
    let counts: number[] = [];
    for (let t = 1000; t <= 2200; t += 16) {
      view.update(t, t / 1000, false);
      const shapes = shapesOf(view);
      shapes.forEach((g) => seen.add(g));
      counts.push(shapes.length);
    }
    expect([...seen].filter((g) => g.destroyed)).toEqual([]);
    expect(counts[counts.length - 1]!).toBeGreaterThan(counts[0]!);
    counts = counts.filter((n, i) => n !== counts[i - 1]);
    expect(counts).toEqual([...counts].sort((a, b) => a - b));
    view.destroy();
  });

  it('after a new point draws what a lake painted in one go draws', () => {
    const pts = line(60);
    const s = stroke('lake', pts.slice(0, 50));
    const growing = waterBodyViews.lake(s);
    for (let t = 1000; t <= 2000; t += 16) growing.update(t, t / 1000, false);
    (s.points as StrokePoint[]).push(...pts.slice(50));
    growing.update(2016, 2.016, false);
    const whole = waterBodyViews.lake(stroke('lake', pts));
    whole.update(2016, 2.016, false);
    expect(pictureOf(growing.container)).toEqual(pictureOf(whole.container));
    for (const t of [2500, 4000, 9000]) {
      growing.update(t, t / 1000, false);
      whole.update(t, t / 1000, false);
      expect(pictureOf(growing.container), `at ${t}`).toEqual(pictureOf(whole.container));
    }
    growing.destroy();
    whole.destroy();
  });
});

/** The layer's batch mesh with its time uniform and its vertex floats, once the layer's anchors have run as before a render. */
function batchOf(layer: Container) {
  for (const child of [...layer.children]) child.onRender?.(undefined as never);
  const mesh = layer.children.find((c): c is Mesh => c instanceof Mesh)!;
  const resources = mesh.shader!.resources as Record<string, { uniforms: { uTime: number } }>;
  const floats = (name: string) => (mesh.geometry.getAttribute(name).buffer as Buffer).data as Float32Array;
  // the moving parts' shader, else a path batch's
  return resources.partUniforms
    ? { path: false, time: resources.partUniforms.uniforms.uTime, floats: floats('aPosition'), at: 0 }
    : { path: true, time: resources.clock!.uniforms.uTime, floats: floats('aClock'), at: (mesh.geometry.getAttribute('aClock').offset ?? 0) / 4 };
}

/** The animation time, s, at which the layer's batch draws a lone stroke's parts, read as its shader reads it. */
function drawnAt(layer: Container): number {
  const { path, time, floats, at } = batchOf(layer);
  // aLook.w, or aClock's start and motion flag
  return path ? floats[at + 1]! * (time - floats[at]!) : time - floats[23]!;
}

/** Whether the layer's batch draws its parts the same at every time: no cycle and no wave, or the motion flag off. */
function heldStill(layer: Container): boolean {
  const { path, floats, at } = batchOf(layer);
  if (path) return floats[at + 1] === 0;
  for (let v = 0; v < floats.length; v += partFloats) if (floats[v + 12] !== 0 || floats[v + 22]! >= 8) return false;
  return true;
}

describe('settled water bodies on a layer the canvas runs the clock of', () => {
  const selfMoving = ['river', 'stream', 'lake', 'pond', 'ice', 'spring', 'moonwater'] as const;
  it.each(selfMoving)('%s once settled moves on with no update, and wants its updates again under a filter', (kind) => {
    const layer = canvasLayer();
    const view = waterBodyViews[kind](stroke(kind, line(40)));
    layer.addChild(view.container);
    const frame = (t: number) => {
      runLayerClock(layer, t / 1000);
      view.update(t, t / 1000, false);
    };
    frame(1000);
    expect(viewAnimates(view), 'while it grows').toBe(false);
    for (let t = 1016; t <= 9000; t += 16) frame(t);
    expect(viewAnimates(view)).toBe(true);
    expect(viewRests(view)).toBe(false);
    // the stroke started at 1000 ms on a world clock of ms / 1000
    for (const t of [9500, 12250]) {
      runLayerClock(layer, t / 1000);
      expect(drawnAt(layer)).toBeCloseTo((t - 1000) / 1000, 3);
    }
    view.container.filters = [new AlphaFilter()];
    expect(viewAnimates(view), 'under a filter').toBe(false);
    view.destroy();
  });

  it.each(selfMoving)('%s under reduced motion rests, its parts holding still as the clock runs on', (kind) => {
    const layer = canvasLayer();
    const view = waterBodyViews[kind](stroke(kind, line(40)));
    layer.addChild(view.container);
    for (let t = 1000; t <= 9000; t += 16) {
      runLayerClock(layer, t / 1000);
      view.update(t, t / 1000, true);
    }
    expect(viewRests(view)).toBe(true);
    expect(viewAnimates(view)).toBe(false);
    runLayerClock(layer, 20);
    expect(heldStill(layer)).toBe(true);
    view.destroy();
  });
});
