// @vitest-environment jsdom
import type { Graphics, GraphicsPath } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import type { StrokePoint } from '../../model/Stroke';
import { strokePoints, testStroke } from '../../testSupport/testStrokes';
import { amethystLayout } from './amethystLayout';
import { AmethystView } from './AmethystView';
import { CitrineView, citrineStillSweep } from './CitrineView';
import { diamondLayout } from './diamondLayout';
import { DiamondView } from './DiamondView';
import { MalachiteView } from './MalachiteView';
import { OpalView } from './OpalView';
import { litPlate, plateGrowMs, plateStepMs, rubyLayout, rubySettlesAt } from './rubyLayout';
import { RubyView } from './RubyView';
import { SapphireView } from './SapphireView';
import { topazLayout } from './topazLayout';
import { topazGlow } from './TopazView';
import { turquoiseLayout } from './turquoiseLayout';
import { turquoiseSheenAt } from './TurquoiseView';

const start = 1000;
const line = (count: number, step = 6) => strokePoints(count, (i) => ({ x: 100 + i * step, y: 300 }));
const tap = () => strokePoints(1, () => ({ x: 200, y: 300 }));
/** Whether a layer holds anything drawn. */
const drawn = (g: Graphics) => g.context.instructions.length > 0;
/** A view's private layer, by name. */
const layer = (view: object, name: string) => (view as unknown as Record<string, Graphics>)[name]!;
/** What a layer draws: its shapes and their styles, as text to compare. */
const picture = (g: Graphics) =>
  JSON.stringify(
    g.context.instructions.map((i) => {
      const d = i.data as unknown as { path?: GraphicsPath; style?: { color: number; alpha: number } };
      const b = d.path?.bounds;
      return [b?.x, b?.y, b?.width, b?.height, d.style?.color, d.style?.alpha];
    }),
  );

describe('diamond strokes', () => {
  it.each([
    ['a tap', tap(), 1, 0],
    ['a stroke of 11 px', line(12, 1), 1, 0],
    ['a stroke of 12 px', line(13, 1), 1, 3],
  ] as const)('%s gives %i stone(s) and a chain of %i points', (_name, pts, stones, chain) => {
    const made = diamondLayout(testStroke('diamond', pts));
    expect(made.stones).toHaveLength(stones);
    expect(made.chain).toHaveLength(chain);
  });

  it('makes a short stroke one stone 4 px larger than its size rule', () => {
    const pts = line(3, 2);
    const short = diamondLayout(testStroke('diamond', pts)).stones[0]!;
    const long = diamondLayout(testStroke('diamond', line(40))).stones[0]!;
    // The same seed draws the same first numbers, so only the bonus differs.
    expect(short.size - long.size).toBeCloseTo(4, 9);
  });

  it('strings no more than 40 stones however long, while the chain runs to the end', () => {
    const pts = line(2000);
    const made = diamondLayout(testStroke('diamond', pts));
    expect(made.stones).toHaveLength(40);
    expect(made.chain[made.chain.length - 1]!.x).toBeGreaterThan(pts[pts.length - 1]!.x - 40);
  });

  it('shows fire only from 60 % of a stone’s growth, 312 ms after its birth', () => {
    const stroke = testStroke('diamond', tap());
    const view = new DiamondView(stroke);
    const born = view.made.stones[0]!.bornAt;
    view.update(start + born + 311, 1, false);
    expect(drawn(layer(view, 'fire'))).toBe(false);
    view.update(start + born + 330, 1, false);
    expect(drawn(layer(view, 'fire'))).toBe(true);
    view.destroy();
  });

  it('under reduced motion draws every stone at once, with fire in three facets and one star', () => {
    const stroke = testStroke('diamond', line(40));
    const view = new DiamondView(stroke);
    view.update(start, 0, true);
    const stones = view.made.stones.length;
    // Three fire triangles per stone; one star (cross, diagonals, disc) per stone.
    const fills = layer(view, 'fire').context.instructions.filter((i) => i.action === 'fill');
    expect(fills).toHaveLength(3 * stones);
    const discs = layer(view, 'glints').context.instructions.filter((i) => i.action === 'fill');
    expect(discs).toHaveLength(stones);
    expect(view.resting()).toBe(true);
    view.destroy();
  });
});

describe('ruby stacks', () => {
  it('settles only when every stack has grown, not when the last one has', () => {
    // Slow and heavy at first (tall stacks), fast and light at the end (short ones).
    const pts: StrokePoint[] = line(60).map((p, i) => (i < 30 ? { ...p, speed: 0, pressure: 1 } : { ...p, speed: 1, pressure: 0 }));
    const stroke = testStroke('ruby', pts);
    const stacks = rubyLayout(stroke);
    const last = stacks[stacks.length - 1]!;
    const lastDone = last.bornAt + plateStepMs * last.plates + plateGrowMs + 40;
    const settles = rubySettlesAt(stacks);
    expect(settles).toBeGreaterThan(lastDone);
    const view = new RubyView(stroke);
    view.update(start + lastDone + 1, 1, false);
    expect(view.finished).toBe(false);
    view.update(start + settles + 1, 2, false);
    expect(view.finished).toBe(true);
    view.destroy();
  });

  it('settles a stack of 5 plates 775 ms after its birth', () => {
    expect(rubySettlesAt([{ bornAt: 0, plates: 5 } as never])).toBe(775);
  });

  it.each([0, 1, 2, 3, 4])('moves its star up to plate %i 66.5 ms after that plate starts', (q) => {
    const stack = { plates: 5 };
    const begins = plateStepMs * q + 66.5;
    expect(litPlate(stack, begins + 0.5, false)).toBe(q);
    if (q > 0) expect(litPlate(stack, begins - 0.5, false)).toBe(q - 1);
    else expect(litPlate(stack, begins - 0.5, false)).toBeUndefined();
    expect(litPlate(stack, 10_000, false)).toBe(4);
  });
});

describe('when the sparkle first shows', () => {
  it.each([
    ['opal', (s: ReturnType<typeof testStroke>) => new OpalView(s), 'fire', 158, 160],
    ['sapphire', (s: ReturnType<typeof testStroke>) => new SapphireView(s), 'stars', 335, 337],
  ] as const)('%s shows its sparkle between %i and %i ms after birth', (kind, make, name, before, after) => {
    const view = make(testStroke(kind, tap()));
    const born = 60;
    view.update(start + born + before, 1, false);
    expect(drawn(layer(view, name))).toBe(false);
    view.update(start + born + after, 1, false);
    expect(drawn(layer(view, name))).toBe(true);
    view.destroy();
  });
});

describe('amethyst cracks', () => {
  it.each([
    ['a tap', tap()],
    ['a stroke of 13 px', line(14, 1)],
  ])('%s becomes a 44 px crack of 9 points at a tilt within ±0.25 rad, revealed every 28 ms from 30 ms', (_name, pts) => {
    const made = amethystLayout(testStroke('amethyst', pts));
    expect(made.crack).toHaveLength(9);
    expect(made.length).toBeCloseTo(44, 6);
    const [a, b] = [made.crack[0]!, made.crack[8]!];
    expect(Math.abs(Math.atan2(b.y - a.y, b.x - a.x))).toBeLessThanOrEqual(0.25);
    expect(made.crack.map((p) => p.time)).toEqual(Array.from({ length: 9 }, (_, j) => pts[0]!.time + 30 + 28 * j));
    expect(made.crystals.length).toBeGreaterThan(0);
  });

  it('lights its crystals at places set by the seed', () => {
    const lit = (seed: number) => {
      const view = new AmethystView(testStroke('amethyst', line(60), { seed }));
      view.update(start + 5000, 5, false);
      const shown = picture(layer(view, 'glow'));
      view.destroy();
      return shown;
    };
    expect(lit(10)).not.toEqual(lit(110));
  });
});

describe('turquoise sheen', () => {
  it('travels from a place set by the seed mod 90', () => {
    const nuggets = turquoiseLayout(testStroke('turquoise', line(60)));
    expect(turquoiseSheenAt(nuggets, 5, 0)).toBe(5 - 60);
    expect(turquoiseSheenAt(nuggets, 95, 0)).toBe(turquoiseSheenAt(nuggets, 5, 0));
    expect(turquoiseSheenAt(nuggets, 40, 0)).not.toBe(turquoiseSheenAt(nuggets, 5, 0));
  });
});

describe('topaz fans', () => {
  it('share one colour per fan except where a prism draws its own', () => {
    const prisms = topazLayout(testStroke('topaz', line(400)));
    const fans: number[][] = [];
    for (const p of prisms) {
      if (p.rank === 0) fans.push([]);
      fans[fans.length - 1]!.push(p.tone);
    }
    const odd = fans.flatMap((tones) => {
      const counts = [0, 1, 2].map((t) => tones.filter((x) => x === t).length);
      const common = counts.indexOf(Math.max(...counts));
      return tones.filter((t) => t !== common);
    });
    expect(fans.length).toBeGreaterThan(10);
    expect(odd.length / prisms.length).toBeLessThan(0.2);
  });

  it.each([
    [0, 0xff9fb6],
    [1, 0xff9fb6],
    [2, 0xc8a8ff],
  ])('glows tone %i in %s', (tone, colour) => {
    expect(topazGlow(tone)).toBe(colour);
  });
});

describe('malachite bands', () => {
  it('hold still on a paused world and flow when it runs', () => {
    const view = new MalachiteView(testStroke('malachite', line(40)));
    view.update(start + 5000, 10, false);
    const key = view.drawn;
    // The stroke clock runs on, the world clock stands.
    view.update(start + 6000, 10, false);
    expect(view.drawn).toBe(key);
    view.update(start + 6000, 10.1, false);
    expect(view.drawn).not.toBe(key);
    view.destroy();
  });

  it('under reduced motion is drawn once and not again until the setting changes', () => {
    const view = new MalachiteView(testStroke('malachite', line(40)));
    view.update(start + 100, 1, true);
    const body = layer(view, 'body');
    const first = body.context.instructions;
    view.update(start + 5000, 9, true);
    expect(body.context.instructions).toBe(first);
    expect(view.resting()).toBe(true);
    view.update(start + 5000, 9, false);
    expect(view.resting()).toBe(false);
    view.destroy();
  });
});

describe('citrine under reduced motion', () => {
  it('draws every point grown and fixes the sweep at 0.2 rad', () => {
    expect(citrineStillSweep).toBe(0.2);
    const stroke = testStroke('citrine', tap());
    const still = new CitrineView(stroke);
    still.update(start, 0, true);
    const grown = new CitrineView(stroke);
    grown.update(start + 60_000, 60, false);
    // The body under reduced motion is the fully grown body.
    expect(picture(layer(still, 'body'))).toEqual(picture(layer(grown, 'body')));
    expect(drawn(layer(still, 'light'))).toBe(true);
    still.destroy();
    grown.destroy();
  });
});
