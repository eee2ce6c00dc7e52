// @vitest-environment jsdom
import type { Container, Graphics } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { graphicsCallsIn } from '../../testSupport/settledCost';
import type { Stroke, StrokePoint } from '../../model/Stroke';
import { bellsOverlap, bronzeBellLayout } from './bronzeBellLayout';
import { chainLayout } from './chainLayout';
import { ChimeView } from './ChimeView';
import { IronGateView } from './IronGateView';
import { ironGateLayout } from './ironGateLayout';
import { walkMarks } from './coilLayout';
import { gearOutline, gearsLayout } from './gearsLayout';
import { keyLayout } from './keyLayout';
import { KeyView } from './KeyView';
import { wireLayout } from './wireLayout';
import { WireView } from './WireView';
import { metalViews } from './metalViews';

function path(at: (d: number) => { x: number; y: number }, length: number, step = 2, speed = 0.3): StrokePoint[] {
  const out: StrokePoint[] = [];
  let distance = 0;
  for (let d = 0, i = 0; d <= length; d += step, i += 1) {
    const p = at(d);
    const last = out[out.length - 1];
    if (last) distance += Math.hypot(p.x - last.x, p.y - last.y);
    out.push({ ...p, time: i * 16, pressure: 0.5, speed, distance });
  }
  return out;
}

const straight = (length: number) => path((d) => ({ x: 100 + d, y: 200 }), length);
const stroke = (material: string, points: StrokePoint[], seed = 7): Stroke => ({
  id: 1,
  material: material as Stroke['material'],
  author: 'local',
  serial: 1,
  recipe: 1,
  seed,
  startedAt: 1000,
  points,
});
const tap = (): StrokePoint[] => [{ x: 300, y: 300, time: 0, pressure: 0.5, speed: 0, distance: 0 }];

/** The turning direction of a polyline: the sign of the summed cross products of its steps. */
function turning(points: readonly { x: number; y: number }[]): number {
  let sum = 0;
  for (let i = 2; i < points.length; i += 1) {
    const a = points[i - 2]!;
    const b = points[i - 1]!;
    const c = points[i]!;
    sum += (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
  }
  return Math.sign(sum);
}

const instructions = (g: Graphics) => [...g.context.instructions];

describe('the wire', () => {
  it('taps into a small spiral with a straight lead-in, centred on the tap point', () => {
    const { points, curl } = wireLayout(stroke('wire', tap()));
    const mx = points.reduce((s, p) => s + p.x, 0) / points.length;
    const my = points.reduce((s, p) => s + p.y, 0) / points.length;
    expect([mx, my].map((v) => Math.round(v * 1000) / 1000)).toEqual([300, 300]);
    expect(curl).toEqual([]);
    // The four lead-in points lie on one straight line, 2.2 px apart.
    const lead = points.slice(0, 4);
    const gaps = lead.slice(1).map((p, i) => Math.hypot(p.x - lead[i]!.x, p.y - lead[i]!.y));
    gaps.forEach((g) => expect(g).toBeCloseTo(2.2, 6));
    expect(points.length).toBeGreaterThan(25);
    expect(points.map((p) => p.time).slice(0, 3)).toEqual([30, 44, 58]);
  });

  // In screen space (y down), a left turn while heading right bends upwards.
  const bent = (side: number) =>
    path((d) => (d < 150 ? { x: 100 + d, y: 200 } : { x: 100 + 150 + 40 * Math.sin((d - 150) / 40), y: 200 - side * 40 * (1 - Math.cos((d - 150) / 40)) }), 210);
  it.each([
    ['left', bent(1)],
    ['right', bent(-1)],
  ])('hooks on in the way its last 48 px bend: %s', (_, points) => {
    const { points: profile, curl } = wireLayout(stroke('wire', points));
    expect(turning(curl)).toBe(turning(profile.slice(-20)));
  });

  it('hooks a straight wire to its own default side, which differs between seeds', () => {
    const sides = new Set([1, 2, 3, 4, 5, 6, 7, 8].map((seed) => turning(wireLayout(stroke('wire', straight(200), seed)).curl)));
    expect([...sides].sort()).toEqual([-1, 1]);
  });

  it('gives a 20 px wire a hook of half the start radius and 0.8 of the turns of a 40 px wire', () => {
    const step = (curl: readonly { x: number; y: number }[]) => Math.hypot(curl[1]!.x - curl[0]!.x, curl[1]!.y - curl[0]!.y);
    const short = wireLayout(stroke('wire', straight(20))).curl;
    const long = wireLayout(stroke('wire', straight(40))).curl;
    const longer = wireLayout(stroke('wire', straight(400))).curl;
    expect(step(short) / step(long)).toBeCloseTo(0.5, 1);
    expect((short.length - 1) / (long.length - 1)).toBeCloseTo(0.8, 1);
    expect(longer.length).toBe(long.length);
    // w never falls below 0.45.
    expect(step(wireLayout(stroke('wire', straight(11))).curl) / step(long)).toBeCloseTo(0.45, 1);
  });

  it('reads no point before its first when the wire is shorter than its hook looks back', () => {
    const { curl } = wireLayout(stroke('wire', straight(12)));
    expect(curl.length).toBeGreaterThan(3);
    expect(curl.every((p) => Number.isFinite(p.x) && Number.isFinite(p.y) && Number.isFinite(p.nx))).toBe(true);
  });

  it('keeps its phase, hook and first glint as the stroke grows enough for more glints', () => {
    const all = straight(380);
    const shorter = wireLayout(stroke('wire', all.slice(0, 171)));
    const longer = wireLayout(stroke('wire', all));
    expect(longer.glints.length).toBeGreaterThan(shorter.glints.length);
    expect(longer.phase).toBe(shorter.phase);
    expect(longer.glints[0]).toEqual(shorter.glints[0]);
    // The hook's size, turns and side come from draws made before the glints.
    const shape = (l: ReturnType<typeof wireLayout>) => {
      const e = l.points[l.points.length - 1]!;
      return l.curl.map((c) => [Math.round((c.x - e.x) * 1000), Math.round((c.y - e.y) * 1000)]);
    };
    expect(shape(longer)).toEqual(shape(shorter));
  });

  it('under reduced motion settles 500 ms after its last point, draws its still shine once and stops', () => {
    const s = stroke('wire', straight(200));
    const view = new WireView(s);
    const T = s.points[s.points.length - 1]!.time;
    view.update(1000 + T + 400, 1, true);
    expect(view.resting()).toBe(false);
    view.update(1000 + T + 600, 1, true);
    const [, stretches, , shine] = view.container.children as [Graphics, Container, Container, Graphics];
    const body = () => stretches.children.map((g) => instructions(g as Graphics));
    const drawn = [body(), instructions(shine)];
    expect(view.resting()).toBe(true);
    expect(stretches.children.length).toBeGreaterThan(0);
    for (const t of [2000, 5000, 30000]) view.update(1000 + T + t, t / 1000, true);
    expect([body(), instructions(shine)]).toEqual(drawn);
    expect(shine!.context.instructions).toBe(shine!.context.instructions);
    view.update(1000 + T + 31000, 31, false);
    expect(view.resting()).toBe(false);
    view.destroy();
  });

  it('once settled keeps its body and moves its shine without drawing', () => {
    const s = stroke('wire', straight(200));
    const view = new WireView(s);
    for (let t = 1000; t < 9000; t += 50) view.update(t, t / 1000, false);
    const [, stretches, sheen, , glints] = view.container.children as Container[];
    // A 200 px wire is held in two stretches.
    expect(stretches!.children).toHaveLength(2);
    const body = () => stretches!.children.map((g) => instructions(g as Graphics));
    const bodyBefore = body();
    const look = () => JSON.stringify([sheen!.children.map((c) => (c as Graphics).tint), glints!.children.map((c) => [c.visible, c.x, c.y])]);
    view.update(9500, 9.5, false);
    const before = look();
    const calls = graphicsCallsIn(() => view.update(13000, 13, false));
    expect(body()).toEqual(bodyBefore);
    expect(calls).toBe(0);
    expect(look()).not.toBe(before);
    view.destroy();
  });
});

describe('the chain', () => {
  it('taps into four links hanging straight down', () => {
    const { links } = chainLayout(stroke('chain', tap()));
    expect(links.map((l) => [l.x, Math.round(l.y - 300), l.edge])).toEqual([
      [300, 0, false],
      [300, 8, true],
      [300, 16, false],
      [300, 24, true],
    ]);
  });
});

describe('the coil', () => {
  it.each([
    ['natural pitch', 600, 6, 121],
    ['far more than 120 turns', 12000, 6, 121],
    ['a very short axis', 4, 6, 3],
  ])('walks its turn marks: %s', (_, length, pitch, most) => {
    const marks = walkMarks(length, () => pitch);
    expect(marks.length).toBeLessThanOrEqual(most);
    expect(marks.length).toBeGreaterThanOrEqual(3);
    expect(marks[0]).toBe(0);
    expect(marks[marks.length - 1]).toBe(length);
  });
});

describe('the keys', () => {
  it('tap: one larger key hangs on a ring 14 px above the tap and keeps swinging, never resting', () => {
    const { items } = keyLayout(stroke('key', tap()));
    expect(items).toHaveLength(1);
    expect(items[0]).toMatchObject({ x: 300, y: 286, hanging: true, angle: Math.PI / 2 });
    const view = new KeyView(stroke('key', tap()));
    const pictures = new Set<string>();
    for (const t of [20000, 20300, 20600]) {
      view.update(t, t / 1000, false);
      expect(view.settledCount).toBe(0);
      pictures.add(JSON.stringify(view.container.getLocalBounds()));
    }
    expect(pictures.size).toBeGreaterThan(1);
    view.destroy();
  });

  it('under reduced motion draws every key at rest at once, with nothing moving and no glints', () => {
    const s = stroke('key', straight(600));
    const view = new KeyView(s);
    view.update(1000, 1, true);
    const [resting, moving, glints] = view.container.children as [Container, Graphics, Graphics];
    expect(view.settledCount).toBe(keyLayout(s).items.length);
    // Drawn in stretches of the stroke, every one of them holding keys.
    expect(resting.children.length).toBeGreaterThan(1);
    for (const part of resting.children as Graphics[]) expect(part.context.instructions.length).toBeGreaterThan(0);
    expect(moving.context.instructions).toHaveLength(0);
    expect(glints.context.instructions).toHaveLength(0);
    view.destroy();
  });

  it('bakes a lying key into its resting layer 700 ms after its birth', () => {
    const s = stroke('key', straight(600));
    const items = keyLayout(s).items;
    const lying = items.filter((k) => !k.hanging);
    const view = new KeyView(s);
    const first = lying[0]!;
    view.update(1000 + first.bornAt + 699, 1, false);
    const before = view.settledCount;
    view.update(1000 + first.bornAt + 701, 1, false);
    expect(view.settledCount).toBeGreaterThan(before);
    view.destroy();
  });
});

describe('the gears', () => {
  it('closes every tooth outline round to the first tooth', () => {
    for (const teeth of [9, 17, 38]) {
      const outline = gearOutline(teeth, (teeth * 7) / (2 * Math.PI), 7);
      expect(outline.length).toBe(teeth * 13 * 2);
      const angles: number[] = [];
      for (let i = 0; i < outline.length; i += 2) angles.push(Math.atan2(outline[i + 1]!, outline[i]!));
      // The last root lies between the last tooth and the first, not back at the first.
      const lastRoot = angles[angles.length - 1]!;
      expect(lastRoot).toBeCloseTo(-Math.PI / teeth, 6);
    }
  });

  it('ends the train where the next gear would overlap an earlier one, though the stroke goes on', () => {
    const loop = path((d) => ({ x: 300 + 60 * Math.cos(d / 60), y: 300 + 60 * Math.sin(d / 60) }), 2 * Math.PI * 60 * 3);
    const { items, pitch } = gearsLayout(stroke('gears', loop));
    const line = gearsLayout(stroke('gears', straight(2 * Math.PI * 60 * 3))).items;
    expect(items.length).toBeLessThan(line.length);
    items.forEach((a, i) =>
      items.forEach((b, j) => {
        if (j <= i + 1) return;
        expect(Math.hypot(a.x - b.x, a.y - b.y)).toBeGreaterThanOrEqual(a.radius + b.radius + 1.6 * pitch - 1e-9);
      }),
    );
  });

  it('meshes each gear with the one before: centres their radii apart, turning the other way by their teeth', () => {
    const { items } = gearsLayout(stroke('gears', straight(600)));
    expect(items.length).toBeGreaterThan(3);
    items.slice(1).forEach((g, i) => {
      const p = items[i]!;
      expect(Math.hypot(g.x - p.x, g.y - p.y)).toBeCloseTo(g.radius + p.radius, 6);
      expect(g.turn).toBeCloseTo((-p.teeth / g.teeth) * p.turn, 9);
      expect(g.tone).not.toBe(p.tone);
    });
  });
});

describe('the iron gate', () => {
  it('under reduced motion shows every panel, though it draws them nearest first and the nearest was born first', () => {
    // Painted upwards: the first panel is the nearest (largest y), so it is drawn last.
    const s = stroke(
      'irongate',
      path((d) => ({ x: 100 + d * 0.3, y: 600 - d }), 400),
    );
    const { items } = ironGateLayout(s);
    expect(items.length).toBeGreaterThan(2);
    const firstBorn = Math.min(...items.map((p) => p.bornAt));
    expect(items[items.length - 1]!.bornAt).toBe(firstBorn);
    const early = new IronGateView(s);
    early.update(1000 + firstBorn + 1, 1, true);
    early.update(60000, 60, true);
    const late = new IronGateView(s);
    late.update(60000, 60, true);
    expect(early.container.getLocalBounds()).toEqual(late.container.getLocalBounds());
    expect(early.container.children.filter((c) => c.visible).length).toBe(late.container.children.filter((c) => c.visible).length);
    early.destroy();
    late.destroy();
  });
});

describe('the bronze bells', () => {
  it('drop a candidate that overlaps one of the ten bells before it, and keep one that overlaps only older bells', () => {
    // Out along a line and back along it: on the way back the bells meet the old ones.
    const there = path((d) => (d < 900 ? { x: 100 + d, y: 300 } : { x: 100 + 900 - (d - 900), y: 300 }), 1800, 2, 0.3);
    const { items } = bronzeBellLayout(stroke('bronzebell', there));
    let olderOverlaps = 0;
    items.forEach((b, i) => {
      items.slice(Math.max(0, i - 10), i).forEach((earlier) => expect(bellsOverlap(b.x, b.y + 1.05 * b.r, b.r, earlier)).toBe(false));
      olderOverlaps += items.slice(0, Math.max(0, i - 10)).filter((earlier) => bellsOverlap(b.x, b.y + 1.05 * b.r, b.r, earlier)).length;
    });
    expect(olderOverlaps).toBeGreaterThan(0);
  });
});

describe('the chime', () => {
  const windy = (x: number) => ({ moisture: () => 0, wind: () => ({ x, y: 0 }) });
  it.each([
    [false, true],
    [true, false],
  ])('under reduced motion %s feels the wind: %s', (reduced, moves) => {
    const pictures = [0, 2.5].map((wind) => {
      const view = new ChimeView(stroke('chime', straight(300)));
      view.environment(windy(wind));
      view.update(9000, 9, reduced);
      const box = JSON.stringify(view.container.getLocalBounds());
      view.destroy();
      return box;
    });
    expect(pictures[0] !== pictures[1]).toBe(moves);
  });

  it('once settled swings its parts every frame without drawing', () => {
    const view = new ChimeView(stroke('chime', straight(300)));
    view.update(9000, 9, false);
    const parts = view.container.children[1] as Container;
    const pose = () => JSON.stringify(parts.children.map((c) => [c.x, c.y, c.rotation]));
    const before = pose();
    const calls = graphicsCallsIn(() => {
      view.update(9016, 9.016, false);
      view.update(9034, 9.034, false);
    });
    expect(calls).toBe(0);
    expect(pose()).not.toBe(before);
    view.destroy();
  });
});

describe('settled metals held as textures', () => {
  /** Nodes shown as their held texture, and the visible Graphics drawn directly outside them. */
  function pictures(root: Container): { held: Container[]; drawn: Graphics[] } {
    const held: Container[] = [];
    const drawn: Graphics[] = [];
    const walk = (node: Container) => {
      if (!node.visible) return;
      if (node.isCachedAsTexture) return void held.push(node);
      if ('context' in node && (node as Graphics).context.instructions.length > 0) drawn.push(node as Graphics);
      for (const child of node.children) walk(child);
    };
    walk(root);
    return { held, drawn };
  }

  it.each(['coil', 'gears', 'key', 'irongate', 'spiral', 'wire', 'chain'] as const)(
    'a settled %s on a long stroke shows its grown parts as compact held textures, with and without motion',
    (kind) => {
      for (const reduced of [false, true]) {
        const view = metalViews[kind](stroke(kind, straight(700)));
        for (let t = 1000; t < 16000; t += 100) view.update(t, t / 1000, reduced);
        const { held, drawn } = pictures(view.container);
        expect(held.length).toBeGreaterThan(1);
        // Stretches, never a band along the whole 700 px stroke.
        for (const node of held) expect(node.getLocalBounds().width).toBeLessThan(300);
        // What is drawn directly is small: glints, glows and shadows.
        for (const g of drawn) expect(g.context.instructions.length).toBeLessThan(200);
        view.destroy();
      }
    },
  );
});
