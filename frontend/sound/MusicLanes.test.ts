import { describe, expect, it } from 'vitest';
import type { MaterialId } from '../model/materialIds';
import type { Stroke, StrokePoint } from '../model/Stroke';
import { FakeAudioContext } from '../testSupport/FakeAudioContext';
import { MusicLanes } from './MusicLanes';

function points(count: number, dt = 100): StrokePoint[] {
  return Array.from({ length: count }, (_, i) => ({ x: 100 + i * 30, y: 300 - i * 10, time: i * dt, pressure: 0.5, speed: 0.5, distance: i * 30 }));
}

let nextId = 1;
function stroke(material: MaterialId = 'sound-bells', count = 6, extra: Partial<Stroke> = {}): Stroke {
  const id = nextId++;
  return { id, material, author: 'local', serial: id, recipe: 1, seed: 40 + id, startedAt: 1000, points: points(count), ...extra };
}

function lanes() {
  const ctx = new FakeAudioContext();
  ctx.state = 'running';
  const master = ctx.createGain();
  return { ctx, master, music: new MusicLanes(ctx.asAudio, master as unknown as AudioNode) };
}

/** Oscillators started since `from`, i.e. notes that sounded. */
const notesSince = (ctx: FakeAudioContext, from: number) => ctx.made('oscillator', from).length + ctx.made('source', from).length;

describe('music lanes', () => {
  it.each([
    ['nine committed', 9, false, 8, 0.65 / Math.sqrt(8)],
    ['nine committed and one being painted', 9, true, 8, 0.65 / Math.sqrt(8)],
    ['two committed', 2, false, 2, 0.65 / Math.SQRT2],
    ['one committed', 1, false, 1, 0.65],
  ])('plays the newest strokes of %s', (_name, count, painting, expected, bus) => {
    const { music } = lanes();
    const committed = Array.from({ length: count }, () => stroke());
    const active = painting ? stroke('sound-tone') : undefined;
    committed.push(stroke('river'), stroke('sound-kick', 4, { finish: 'erase' }));
    music.update('blank', committed, active, 2000);
    const ids = [...committed.slice(0, count).map((s) => s.id), ...(active ? [active.id] : [])].slice(-expected);
    expect(music.playing).toEqual(ids);
    for (const id of ids) expect(music.busGain(id)).toBeCloseTo(bus);
  });

  it("closes a lane at its phrase's end and keeps the stroke silent until it is new", () => {
    const { ctx, music } = lanes();
    const done = stroke('sound-bells-short');
    music.update('blank', [done], undefined, 0);
    expect(music.playing).toEqual([done.id]);
    music.update('blank', [done], undefined, 5000);
    expect(music.playing).toEqual([]);
    const other = stroke('sound-tone');
    music.update('blank', [done, other], other, 6000);
    expect(music.playing).toEqual([other.id]);
    // Undone, then redone as a new record: plays again from the beginning.
    music.update('blank', [other], undefined, 6100);
    const redone = { ...done, points: [...done.points] };
    music.update('blank', [redone, other], undefined, 6200);
    expect(music.playing.sort()).toEqual([redone.id, other.id].sort());
    expect(music.starts.soundStart(redone)).toBe(6200);
    expect(ctx.nodes.length).toBeGreaterThan(0);
  });

  it('silences an erased stroke at once', () => {
    const { ctx, music } = lanes();
    const s = stroke();
    music.update('blank', [s], undefined, 0);
    const bus = ctx.made('gain')[1]!;
    music.update('blank', [{ ...s, finish: 'erase' }], undefined, 16);
    expect(music.playing).toEqual([]);
    expect(bus.param('gain').events.at(-1)).toMatchObject({ type: 'set', value: 0 });
    expect(bus.disconnected).toBe(true);
  });

  it("schedules the phrase's notes ahead on the audio clock and fades the gate at the end", () => {
    const { ctx, music } = lanes();
    const s = stroke('sound-bells', 1);
    ctx.currentTime = 3;
    const before = ctx.nodes.length;
    music.update('blank', [s], undefined, 0);
    const gate = ctx.made('gain', before)[1]!;
    expect(gate.param('gain').events).toEqual([
      { type: 'set', value: 1, time: 13 - 0.025 },
      { type: 'linear', value: 0, time: 13 },
    ]);
    expect(notesSince(ctx, before)).toBeGreaterThan(0);
    const after = ctx.nodes.length;
    music.update('blank', [s], undefined, 16);
    expect(notesSince(ctx, after)).toBe(0);
  });

  it('previews the stroke being painted at most every 125 ms and not on a phrase note', () => {
    const { music } = lanes();
    const previews: number[] = [];
    const phrase: number[] = [];
    const play = music.play.bind(music);
    music.play = (world, material, note, room, when, seed) => {
      ('offset' in note ? phrase : previews).push(note.bornAt);
      play(world, material, note, room, when, seed);
    };
    const s = stroke('sound-tone', 1);
    const pts = s.points as StrokePoint[];
    for (let t = 0; t <= 400; t += 50) {
      if (t > 0) pts.push({ x: 100 + t, y: 300, time: t, pressure: 0.5, speed: 0.5, distance: t });
      music.update('blank', [], s, t);
    }
    // The first point falls on the phrase's first note; then every 125 ms of stroke time at most.
    expect(phrase[0]).toBe(0);
    expect(previews).toEqual([150, 300]);
  });

  it('continues the phrase where it stopped after a hold', () => {
    const { music } = lanes();
    const s = stroke();
    music.update('blank', [s], undefined, 1000);
    music.retain('blank', [s], undefined);
    music.delay(3000);
    expect(music.starts.soundStart(s)).toBe(4000);
    music.update('blank', [s], undefined, 13500);
    expect(music.playing).toEqual([s.id]);
    music.update('blank', [s], undefined, 14000);
    expect(music.playing).toEqual([]);
  });

  it('makes no lane while the context is suspended but still retires finished ones', () => {
    const { ctx, music } = lanes();
    const a = stroke('sound-tone-short');
    music.update('blank', [a], undefined, 0);
    ctx.state = 'suspended';
    const b = stroke();
    music.update('blank', [a, b], undefined, 6000);
    expect(music.playing).toEqual([]);
  });

  it("keeps a stroke's lane from pen-up to its echo when the held stroke is passed on", () => {
    const { music } = lanes();
    const s = stroke('sound-bells', 3);
    music.update('blank', [], s, 0);
    // Held for the echo, then committed: the same record throughout.
    music.update('blank', [s], undefined, 16);
    music.update('blank', [s], undefined, 300);
    expect(music.playing).toEqual([s.id]);
    expect(music.starts.soundStart(s)).toBe(0);
  });

  it('stops every lane on a change of world and plays again from the start', () => {
    const { music } = lanes();
    const s = stroke();
    music.update('blank', [s], undefined, 0);
    music.update('night', [s], undefined, 100);
    expect(music.playing).toEqual([s.id]);
    expect(music.starts.soundStart(s)).toBe(100);
  });
});
