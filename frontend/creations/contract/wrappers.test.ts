// @vitest-environment jsdom
import { AlphaFilter, Container, Graphics } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import type { MaterialId } from '../../model/materialIds';
import type { Stroke, StrokePoint } from '../../model/Stroke';
import type { CreationView, Environment } from './CreationView';
import { drawRevealedPath } from '../drawing/drawRevealedPath';
import { originalStroke } from './originalStroke';
import { replicateForSize } from './replicateForSize';
import { straightPoints, testStroke } from '../../testSupport/testStroke';
import { wrapOpacity } from './wrapOpacity';

/** A factory that records what it made and what happened to it. */
function recordingFactory() {
  const made: { stroke: Stroke; view: CreationView; updates: number[]; envs: Environment[]; destroyed: boolean }[] = [];
  const factory = (stroke: Stroke): CreationView => {
    const entry = {
      stroke,
      updates: [] as number[],
      envs: [] as Environment[],
      destroyed: false,
      view: undefined as unknown as CreationView,
    };
    const container = new Container();
    entry.view = {
      container,
      update: (t) => entry.updates.push(t),
      environment: (env) => entry.envs.push(env),
      destroy: () => {
        entry.destroyed = true;
        container.destroy();
      },
    };
    made.push(entry);
    return entry.view;
  };
  return { made, factory };
}

const env: Environment = { moisture: () => 0, wind: () => ({ x: 0, y: 0 }) };

describe('replicateForSize', () => {
  it.each<[string, MaterialId, number | undefined]>([
    ['a size 1 pine', 'pine', undefined],
    ['a river of size 3', 'river', 3],
    ['a colour stroke of size 2', 'colour', 2],
    ['a letter of size 2', 'text-q', 2],
    ['an fx-glow of size 3', 'fx-glow', 3],
  ])('passes %s straight through to the plain view', (_, material, size) => {
    const { made, factory } = recordingFactory();
    const stroke = testStroke(material, straightPoints(4), size === undefined ? {} : { size });
    const view = replicateForSize(stroke, factory);
    expect(made).toHaveLength(1);
    expect(view).toBe(made[0]!.view);
    expect(made[0]!.stroke).toBe(stroke);
  });

  it('copies a stroke-line effect of size 2', () => {
    const { made, factory } = recordingFactory();
    replicateForSize(testStroke('fx-aurora', straightPoints(4), { size: 2 }), factory);
    expect(made).toHaveLength(3);
  });

  it('makes 7 copies at size 4, each at size 1 with its own seed, centre at the bottom', () => {
    const { made, factory } = recordingFactory();
    const stroke = testStroke('pine', straightPoints(4), { size: 4, seed: 4294967295 });
    const view = replicateForSize(stroke, factory);
    expect(made).toHaveLength(7);
    expect(made.map((m) => m.stroke.seed)).toEqual([0, 1, 2, 3, 4, 5, 6].map((i) => (4294967295 + i * 0x9e3779b9) % 2 ** 32));
    expect(made.every((m) => m.stroke.size === undefined && !('size' in m.stroke))).toBe(true);
    expect(made.map((m) => m.stroke.points[0]!.y)).toEqual([100, 88, 112, 76, 124, 64, 136]);
    expect(view.container.children[0]).toBe(made[0]!.view.container);
    expect(made.every((m) => originalStroke(m.stroke) === stroke)).toBe(true);
    expect(JSON.parse(JSON.stringify(made[0]!.stroke))).toEqual({ ...made[0]!.stroke });
  });

  it('rewrites the copies points in place while the stroke grows', () => {
    const { made, factory } = recordingFactory();
    const points: StrokePoint[] = straightPoints(3);
    const stroke = testStroke('pine', points, { size: 2 });
    const view = replicateForSize(stroke, factory);
    const copyPoints = made.map((m) => m.stroke.points);
    points.push(...straightPoints(5).slice(3));
    view.update(100, 1, false);
    expect(made).toHaveLength(3);
    expect(made.map((m) => m.stroke.points)).toEqual(copyPoints);
    expect(made.map((m) => m.stroke.points)[2]).toBe(copyPoints[2]);
    expect(made[2]!.stroke.points).toHaveLength(5);
    expect(made[2]!.stroke.points[4]).toMatchObject({ x: 140, y: 112 });
    expect(made.every((m) => m.updates[0] === 100)).toBe(true);
  });

  it('replaces the five disc copies of a tap by three lanes once dragged past 2 px', () => {
    const { made, factory } = recordingFactory();
    const points: StrokePoint[] = straightPoints(1);
    const view = replicateForSize(testStroke('pine', points, { size: 2 }), factory);
    view.environment?.(env);
    expect(made).toHaveLength(5);
    points.push(...straightPoints(3).slice(1));
    view.update(50, 0, false);
    expect(made.slice(0, 5).every((m) => m.destroyed)).toBe(true);
    expect(made).toHaveLength(8);
    expect(made.slice(5).every((m) => m.envs[0] === env)).toBe(true);
    view.destroy();
    expect(made.every((m) => m.destroyed)).toBe(true);
    expect(view.container.destroyed).toBe(true);
  });

  it('clips one size-1 copy to a band of 12 x size px round a stroke below size 1', () => {
    const { made, factory } = recordingFactory();
    const view = replicateForSize(testStroke('pine', straightPoints(4), { size: 0.5 }), factory);
    expect(made).toHaveLength(1);
    const mask = view.container.mask as Graphics;
    expect(mask).toBeInstanceOf(Graphics);
    expect(mask.containsPoint({ x: 110, y: 105.9 })).toBe(true);
    expect(mask.containsPoint({ x: 110, y: 106.5 })).toBe(false);
    view.destroy();
    expect(mask.destroyed).toBe(true);
  });
});

describe('wrapOpacity', () => {
  it('fades a pine stroke of opacity 0.4 through one alpha filter; finishes go inside', () => {
    const { made, factory } = recordingFactory();
    const view = wrapOpacity(testStroke('pine', straightPoints(3), { opacity: 0.4 }), factory);
    const inner = made[0]!.view;
    expect(view).not.toBe(inner);
    const filters = view.container.filters as AlphaFilter[];
    expect(filters).toHaveLength(1);
    expect(filters[0]).toBeInstanceOf(AlphaFilter);
    expect(filters[0]!.alpha).toBeCloseTo(0.4);
    expect(view.finishTarget).toBe(inner.container);
    expect(view.container.alpha).toBe(1);
    view.update(10, 2, true);
    view.environment?.(env);
    expect(made[0]!.updates).toEqual([10]);
    expect(made[0]!.envs).toEqual([env]);
    view.destroy();
    expect(made[0]!.destroyed).toBe(true);
  });

  it('keeps an opacity-0 view alive but invisible', () => {
    const { factory } = recordingFactory();
    const view = wrapOpacity(testStroke('pine', straightPoints(3), { opacity: 0 }), factory);
    expect(view.container.alpha).toBe(0);
    expect(view.container.destroyed).toBe(false);
  });

  it.each<[MaterialId, number]>([
    ['pine', 1],
    ['breeze', 0.4],
    ['sound-bells', 0.4],
    ['fx-blur', 0.4],
  ])('returns the inner view of %s at opacity %s', (material, opacity) => {
    const { made, factory } = recordingFactory();
    expect(wrapOpacity(testStroke(material, straightPoints(2), { opacity }), factory)).toBe(made[0]!.view);
  });

  it('wraps all size copies inside one opacity filter in registry order', () => {
    const { made, factory } = recordingFactory();
    const stroke = testStroke('pine', straightPoints(3), { size: 2, opacity: 0.5 });
    const view = wrapOpacity(stroke, (s) => replicateForSize(s, factory));
    expect(made).toHaveLength(3);
    const replica = view.container.children[0] as Container;
    expect(replica.children).toHaveLength(3);
    expect(view.finishTarget).toBe(replica);
  });
});

describe('drawRevealedPath', () => {
  const pathActions = (g: Graphics) => g.context.instructions.flatMap((i) => ('path' in i.data ? i.data.path.instructions.map((p) => p.action) : []));

  it('draws nothing before the first point is 25 ms old', () => {
    const g = new Graphics();
    drawRevealedPath(g, testStroke('embers', straightPoints(4)), 24.9, 0xffffff, 2, 1);
    expect(g.context.instructions).toHaveLength(0);
  });

  it('draws one Bezier segment through two revealed points, stroked once', () => {
    const g = new Graphics();
    // Points at 0, 20, 40, 60 ms: at 50 ms the first two are revealed.
    drawRevealedPath(g, testStroke('embers', straightPoints(4)), 50, 0xff8800, 3, 0.5);
    expect(g.context.instructions).toHaveLength(1);
    expect(pathActions(g)).toEqual(['moveTo', 'bezierCurveTo']);
    const style = g.context.instructions[0]!.data.style as { width: number; alpha: number; cap: string };
    expect([style.width, style.alpha, style.cap]).toEqual([3, 0.5, 'round']);
    expect(g.getLocalBounds().maxX).toBeLessThanOrEqual(112);
  });

  it('reveals the whole path once every point is old enough', () => {
    const g = new Graphics();
    drawRevealedPath(g, testStroke('embers', straightPoints(4)), 1000, 0xffffff, 2, 1);
    expect(pathActions(g)).toEqual(['moveTo', 'bezierCurveTo', 'bezierCurveTo', 'bezierCurveTo']);
  });
});
