// @vitest-environment jsdom
import type { Container, Graphics, Sprite } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { effectMaterials, effectNames, type EffectName } from '../../model/effectNames';
import { effectParticles } from '../../model/effectParticles';
import { soundMaterials } from '../../model/soundMaterials';
import type { Stroke } from '../../model/Stroke';
import { describeFamily, type KindLayout } from '../../testSupport/familyTableTests';
import { strokePoints, testStroke } from '../../testSupport/testStrokes';
import { replicateForSize } from '../contract/replicateForSize';
import { brushViews, type BrushMaterial } from './brushViews';
import { EffectStrokeView, markFadeMs } from './EffectStrokeView';
import { unmarkedEffects } from './effectMarks';
import { soundStrokeLayout, thinnedLine } from './soundStrokeLayout';
import { reducedFlash, SoundStrokeView } from './SoundStrokeView';
import type { PhraseNote, StrokePhrase, StrokeSounds } from './StrokeSounds';

const kinds = ['tone', 'melody', 'rhythm'] as const;
const starts = new WeakMap<Stroke['points'], number>();
const periodS = 2;
const noteS = 0.3;

/**
 * A stand-in for the sound engine: a note on every fourth point, 0.25 s apart
 * and shifted by the seed (so a copy's own phrase would be heard at another
 * time), over a 2 s period for 6 s.
 */
const sounds: StrokeSounds = {
  phrase(stroke: Stroke): StrokePhrase {
    const shift = (stroke.seed % 3) * 0.05;
    const notes: PhraseNote[] = stroke.points
      .filter((_, i) => i % 4 === 0)
      .slice(0, 7)
      .map((p, i) => ({ x: p.x, y: p.y, bornAt: p.time, offset: shift + 0.25 * i, duration: noteS, level: p.pressure, angle: 0 }));
    const kind = kinds[soundMaterials.indexOf(stroke.material as never) % 3]!;
    const last = notes.at(-1);
    return { kind, notes, period: periodS, duration: 6, ending: last ? { ...last, offset: 5.5 } : null };
  },
  soundStart: (stroke) => starts.get(stroke.points) ?? stroke.startedAt,
  colour: (material) => (material === 'sound-tone' ? undefined : 0x336699),
};

const views = brushViews(sounds);
const colourLayout: KindLayout = { layout: (s) => s.points.map((p) => [p.x, p.y, p.pressure]), items: (s) => s.points.map((p) => [p.x, p.y]) };
const effectLayout: KindLayout = { layout: effectParticles, items: effectParticles };
const soundLayout: KindLayout = { layout: (s) => soundStrokeLayout(s, sounds), items: (s) => thinnedLine(s) };
const layouts = Object.fromEntries([['colour', colourLayout], ...effectMaterials.map((id) => [id, effectLayout]), ...soundMaterials.map((id) => [id, soundLayout])]) as Record<
  BrushMaterial,
  KindLayout
>;

describeFamily(
  'every colour, effect and sound brush',
  views,
  layouts,
  ['colour'],
  unmarkedEffects.map((e) => `fx-${e}` as const),
);

type Drawn = { action: string; data: { style: { alpha: number; color: number; width?: number }; path?: { instructions: { action: string; data: number[] }[] } } };
const drawn = (g: Container) => (g as Graphics).context.instructions as unknown as Drawn[];
const alphas = (g: Container) => drawn(g).map((i) => i.data.style.alpha);
/** What a Graphics draws, as comparable text: each shape's path, colour, alpha and width. */
const picture = (g: Container) =>
  JSON.stringify(drawn(g).map((i) => [i.action, i.data.style.color, i.data.style.alpha, i.data.style.width, i.data.path?.instructions.map((p) => [p.action, p.data])]));

/** 240 px to the right, 10 px and 40 ms a point: marks every 12 px appear 48 ms apart. */
const line = strokePoints(25, (i) => ({ x: 100 + 10 * i, y: 300 }));
const tap = line.slice(0, 1);
const marked = effectNames.filter((n) => n !== 'lightning' && !(unmarkedEffects as readonly string[]).includes(n));
/** How many marks a 240 px line lays: one every 90, 48 or 12 px. */
const marksOnLine: Record<string, number> = { explosion: 3, bigbang: 3, halo: 6, flare: 6 };

const lines = (view: EffectStrokeView) => view.container.children[1] as Graphics;
const discs = (view: EffectStrokeView) => (view.container.children[0]!.children as Sprite[]).filter((d) => d.visible);
/** Every alpha an effect view shows: its drawn shapes', then its soft discs'. */
const effectAlphas = (view: EffectStrokeView) => [...alphas(lines(view)), ...discs(view).map((d) => d.alpha)];
const effectShapes = (view: EffectStrokeView) => drawn(lines(view)).length + discs(view).length;
const effectPicture = (view: EffectStrokeView) => picture(lines(view)) + JSON.stringify(discs(view).map((d) => [d.x, d.y, d.scale.x, d.tint, d.alpha]));

function effectView(effect: EffectName, points = line, extra: Partial<Stroke> = {}): EffectStrokeView {
  return new EffectStrokeView(testStroke(`fx-${effect}`, points, { startedAt: 0, ...extra }));
}

describe('effect strokes', () => {
  it.each(marked)('%s fades each mark in over 260 ms after its point', (effect) => {
    const view = effectView(effect, tap);
    view.update(-1, 0, true);
    expect(effectShapes(view)).toBe(0);
    view.update(markFadeMs / 2, 0, true);
    const half = effectAlphas(view);
    view.update(markFadeMs, 0, true);
    const full = effectAlphas(view);
    expect(full.length).toBeGreaterThan(0);
    expect(half).toHaveLength(full.length);
    half.forEach((a, i) => expect(a).toBeCloseTo(full[i]! / 2, 6));
    view.update(5 * markFadeMs, 0, true);
    expect(effectAlphas(view)).toEqual(full);
    view.destroy();
  });

  it.each(marked)('%s draws one mark per particle of the stroke', (effect) => {
    const one = effectView(effect, tap);
    const many = effectView(effect);
    one.update(5000, 0, false);
    many.update(5000, 0, false);
    const marks = effectParticles(testStroke(`fx-${effect}`, line));
    expect(marks).toHaveLength(marksOnLine[effect] ?? 21);
    expect(effectShapes(many)).toBe(marks.length * effectShapes(one));
    one.destroy();
    many.destroy();
  });

  it.each(unmarkedEffects)('%s lays no marks over the picture it works on', (effect) => {
    const view = effectView(effect);
    view.update(5000, 0, false);
    expect(effectShapes(view)).toBe(0);
    view.destroy();
  });

  it('shows the whole lightning bolt at once, before later points are reached', () => {
    const view = effectView(
      'lightning',
      strokePoints(60, (i) => ({ x: 100 + 10 * i, y: 300 })),
    );
    view.update(0, 0, false);
    const box = lines(view).getLocalBounds();
    expect(box.minX).toBeLessThan(100);
    expect(box.maxX).toBeGreaterThan(680);
    // three strokes of the bolt, then a fork on every fifth of its 50 marks
    const strokes = drawn(lines(view)).filter((i) => i.action === 'stroke');
    expect(strokes.slice(0, 3).map((s) => s.data.style.width)).toEqual([8, 3.2, 1]);
    expect(strokes).toHaveLength(3 + 10);
    view.destroy();
  });

  it.each(effectNames)('%s stands still under reduced motion and then holds its picture', (effect) => {
    const view = effectView(effect);
    view.update(2000, 0, true);
    const still = effectPicture(view);
    expect(view.resting()).toBe(true);
    const again = effectView(effect);
    again.update(7000, 5, true);
    expect(effectPicture(again)).toBe(still);
    view.destroy();
    again.destroy();
  });

  const stillEffects = ['glow', 'rays', 'flare', 'shadow', 'blur', 'outline', 'prism', 'pixelate'] as const;
  it.each(effectNames.map((effect) => [effect, (stillEffects as readonly string[]).includes(effect)] as const))('%s with motion holds its settled picture: %s', (effect, holds) => {
    const view = effectView(effect);
    view.update(2000, 0, false);
    const at2 = effectPicture(view);
    view.update(2500, 0, false);
    expect(view.resting()).toBe(holds);
    if (holds) expect(effectPicture(view)).toBe(at2);
    else expect(effectPicture(view)).not.toBe(at2);
    view.destroy();
  });

  it('a still effect holds only once every mark has faded in, and draws again as the stroke grows', () => {
    const whole = strokePoints(40, (i) => ({ x: 100 + 10 * i, y: 300 }));
    const points = whole.slice(0, 25);
    const view = effectView('shadow', points);
    view.update(500, 0, false);
    expect(view.resting()).toBe(false);
    view.update(2000, 0, false);
    expect(view.resting()).toBe(true);
    const before = effectShapes(view);
    // the pen goes on 2 s later
    points.push(...whole.slice(25).map((p) => ({ ...p, time: p.time + 2000 })));
    view.update(2500, 0, false);
    expect(view.resting()).toBe(false);
    view.update(4000, 0, false);
    expect(effectShapes(view)).toBeGreaterThan(before);
    expect(view.resting()).toBe(true);
    view.destroy();
  });

  it('moves its marks with time unless reduced, and takes up the motion again', () => {
    const view = effectView('particles');
    view.update(2000, 0, false);
    const at2 = effectPicture(view);
    view.update(2500, 0, false);
    expect(effectPicture(view)).not.toBe(at2);
    expect(view.resting()).toBe(false);
    view.update(2600, 0, true);
    view.update(2700, 0, false);
    expect(view.resting()).toBe(false);
    view.destroy();
  });
});

/** The page clock when the sound stroke below starts playing, ms. */
const startMs = 50_000;
const soundPoints = () => strokePoints(29, (i) => ({ x: 100 + 10 * i, y: 300 }), 0.4, 0.5);

function soundView(material: string, points = soundPoints(), extra: Partial<Stroke> = {}): SoundStrokeView {
  const stroke = testStroke(material, points, { startedAt: startMs - 2000, ...extra });
  starts.set(points, startMs);
  return new SoundStrokeView(stroke, sounds);
}

const glyphsOf = (view: { container: Container }) => view.container.children[1] as Graphics;
/** The alphas of the flash cores, in note order. */
const cores = (g: Graphics) =>
  drawn(g)
    .filter((i) => i.data.style.color === 0xfffaf0)
    .map((i) => i.data.style.alpha);

describe('sound strokes', () => {
  it('flashes a glyph at its note onset and lets it fade over the note', () => {
    const view = soundView('sound-bells');
    // seed 4242 shifts the fake phrase by 0; notes at 0, 0.25 ... 1.5 s
    view.update(startMs + 250 + 60, 0, false);
    const flashes = cores(glyphsOf(view));
    expect(flashes).toHaveLength(1);
    expect(flashes[0]).toBeCloseTo(0.9 * (1 - 0.06 / noteS), 5);
    view.update(startMs + periodS * 1000 + 10, 0, false);
    expect(cores(glyphsOf(view))[0]).toBeCloseTo(0.9 * (1 - 0.01 / noteS), 5);
    // once the phrase is over, and before its music starts, nothing flashes
    view.update(startMs + 7000, 0, false);
    expect(cores(glyphsOf(view))).toHaveLength(0);
    view.update(startMs - 400, 0, false);
    expect(cores(glyphsOf(view))).toHaveLength(0);
    view.destroy();
  });

  it('shows a glyph only once its point is reached', () => {
    const view = soundView('sound-tone');
    const count = (now: number) => {
      view.update(now, 0, true);
      return drawn(glyphsOf(view)).filter((i) => i.data.style.color === 0xfffaf0).length;
    };
    // points 16 ms apart, a note on every fourth from the stroke's start 2000 ms before the music
    expect(count(startMs - 2000)).toBe(1);
    expect(count(startMs - 2000 + 64)).toBe(2);
    expect(count(startMs)).toBe(7);
    view.destroy();
  });

  it.each([
    [2, 3],
    [3, 5],
  ])('a stroke of size %i shows %i copies whose glyphs flash together with the one phrase heard', (size, copies) => {
    const points = soundPoints();
    const stroke = testStroke('sound-rhythm', points, { startedAt: startMs - 2000, size, seed: 4242 });
    starts.set(points, startMs);
    const view = replicateForSize(stroke, views['sound-rhythm']);
    expect(view.container.children).toHaveLength(copies);
    const lanes = view.container.children.map((c) => c.children[1] as Graphics);
    // The painted stroke's music started 1.3 s after the stroke; the copies' seeds would shift their own phrases.
    starts.set(points, startMs + 1300);
    for (const [ms, sinceOnset] of [
      [startMs + 1300 + 20, 0.02],
      [startMs + 1300 + 560, 0.06],
      [startMs + 1300 + 2000 + 800, 0.05],
    ] as const) {
      view.update(ms, 0, false);
      for (const lane of lanes) expect(cores(lane)).toEqual([expect.closeTo(0.9 * (1 - sinceOnset / noteS), 6)]);
    }
    // each copy draws its glyphs on its own lane
    const ys = lanes.map((g) => Math.round(g.getLocalBounds().y));
    expect(new Set(ys).size).toBe(copies);
    view.destroy();
  });

  it.each(['sound-tone', 'sound-bells', 'sound-rhythm'])('%s under reduced motion flashes 0.25 always, rings unwidened', (material) => {
    const view = soundView(material);
    const still: string[] = [];
    for (const ms of [startMs + 10, startMs + 130, startMs + 9000]) {
      view.update(ms, 0, true);
      const g = glyphsOf(view);
      expect(cores(g)).toEqual(new Array(7).fill(0.9 * reducedFlash));
      still.push(picture(g));
    }
    expect(new Set(still).size).toBe(1);
    expect(view.resting()).toBe(true);
    view.destroy();
  });

  it('widens a rhythm ring for 0.4 s after each hit, but not under reduced motion', () => {
    const ringRadius = (reduced: boolean, ms: number) => {
      const view = soundView('sound-rhythm');
      view.update(ms, 0, reduced);
      const ring = drawn(glyphsOf(view)).filter((i) => i.action === 'stroke')[0]!;
      const circle = ring.data.path!.instructions.find((i) => i.action === 'circle')!;
      view.destroy();
      return circle.data[2]!;
    };
    const rest = 3 + 3 * 0.5 + 3;
    expect(ringRadius(false, startMs + 200)).toBeCloseTo(rest + 22 * 0.2, 5);
    expect(ringRadius(false, startMs + 1500)).toBeCloseTo(rest, 5);
    expect(ringRadius(true, startMs + 200)).toBeCloseTo(rest, 5);
  });

  it.each([
    [240, 240],
    [241, 121],
    [300, 151],
    [20_000, 239 + 1],
  ])('a stroke of %i points is drawn through %i of them, ending at its last', (count, shown) => {
    const points = strokePoints(count, (i) => ({ x: i, y: (i * 7) % 13 }));
    const drawnLine = thinnedLine({ points });
    expect(drawnLine).toHaveLength(shown);
    expect(drawnLine.at(-1)).toEqual({ x: points.at(-1)!.x, y: points.at(-1)!.y });
    const step = Math.max(1, Math.ceil(count / 240));
    expect(drawnLine[1]).toEqual({ x: points[step]!.x, y: points[step]!.y });
  });

  it('inks the line and glyphs in the sound colour, the default one without', () => {
    const colours = (material: string) => {
      const view = soundView(material);
      view.update(startMs, 0, true);
      const line = drawn(view.container.children[0] as Graphics);
      view.destroy();
      return line.map((i) => [i.data.style.color, i.data.style.alpha, i.data.style.width]);
    };
    expect(colours('sound-bells')).toEqual([[0x336699, 0.5, 2.5]]);
    expect(colours('sound-tone')).toEqual([[0xbca8ed, 0.5, 2.5]]);
  });
});
