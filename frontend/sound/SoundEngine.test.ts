import { describe, expect, it } from 'vitest';
import type { KindSounds } from '../creations/contract/KindManifest';
import type { Stroke } from '../model/Stroke';
import { FakeAudioContext } from '../testSupport/FakeAudioContext';
import { SoundEngine } from './SoundEngine';
import { SoundStarts } from './SoundStarts';

/** Two kinds as their families describe them: stone written as voices, wolf told by the engine. */
const kindSounds: KindSounds = { stone: { soundLevel: 0.6, figure: { centre: 2, voices: ['pad', 'bell', 'bell'] } }, wolf: { soundLevel: 0.8 } };

function engine(options: { volume?: number; fail?: boolean } = {}) {
  let now = 10_000;
  const contexts: FakeAudioContext[] = [];
  const starts = new SoundStarts();
  const sound = new SoundEngine({
    soundStarts: starts,
    now: () => now,
    random: () => 0,
    hidden: () => false,
    kindSounds,
    createContext: () => {
      if (options.fail) throw new Error('no audio device');
      const ctx = new FakeAudioContext();
      contexts.push(ctx);
      return ctx.asAudio;
    },
  });
  if (options.volume !== undefined) sound.setVolume(options.volume);
  const at = (ms: number) => {
    now = ms;
  };
  /** Oscillators and noise made so far: what has sounded. */
  const voices = () => contexts.reduce((n, c) => n + c.made('oscillator').length + c.made('source').length, 0);
  return {
    sound,
    starts,
    at,
    contexts,
    voices,
    advance: (ms: number) => {
      now += ms;
    },
  };
}

/** Counts figures played by how many voice sets appeared after each call. */
function sounded(e: ReturnType<typeof engine>, call: () => void): boolean {
  const before = e.voices();
  call();
  return e.voices() > before;
}

const soundStroke: Stroke = {
  id: 5,
  material: 'sound-bells',
  author: 'local',
  serial: 1,
  recipe: 1,
  seed: 3,
  startedAt: 0,
  points: [{ x: 10, y: 10, time: 0, pressure: 0.5, speed: 0.5, distance: 0 }],
};

describe('sound engine', () => {
  it('makes no audio context at start-up, nor while the volume is 0', () => {
    const e = engine({ volume: 0 });
    e.sound.unlock();
    e.sound.arrive('blank');
    e.sound.setVolume(0, true);
    expect(e.contexts).toHaveLength(0);
    e.sound.setVolume(40, true);
    expect(e.contexts).toHaveLength(1);
    expect(e.contexts[0]!.state).toBe('running');
  });

  it("builds the graph once: compressor into the destination, master at the volume's gain", () => {
    const e = engine({ volume: 25 });
    e.sound.unlock();
    e.sound.unlock();
    expect(e.contexts).toHaveLength(1);
    const ctx = e.contexts[0]!;
    const [compressor] = ctx.made('compressor');
    expect(compressor!.outputs).toEqual([ctx.destination]);
    expect(compressor!.param('threshold').value).toBe(-6);
    const master = ctx.made('gain')[0]!;
    expect(master.outputs).toEqual([compressor]);
    expect(master.param('gain').value).toBe(0.25);
  });

  it('throttles birth sounds: short strokes, 900 ms apart, 500 ms after an answer', () => {
    const e = engine();
    expect(sounded(e, () => e.sound.creation('blank', 'stone', 105, 1))).toBe(false);
    expect(sounded(e, () => e.sound.creation('blank', 'stone', 300, 1))).toBe(true);
    e.advance(800);
    expect(sounded(e, () => e.sound.creation('blank', 'stone', 300, 1))).toBe(false);
    e.advance(150);
    expect(sounded(e, () => e.sound.creation('blank', 'stone', 300, 1))).toBe(true);
    e.advance(1000);
    e.sound.answer('blank', 1);
    e.advance(400);
    expect(sounded(e, () => e.sound.creation('blank', 'stone', 300, 1))).toBe(false);
    e.advance(200);
    expect(sounded(e, () => e.sound.creation('blank', 'stone', 300, 1))).toBe(true);
  });

  it('damps the fifth birth sound within 9 s to 1 / (1 + 0.3 x 4) of its strength', () => {
    // The wolf's pad peaks at base gain x 0.5 x 0.5 x L, and L grows with 0.6 + 0.4 strength.
    const padPeaks = (gapMs: number) => {
      const e = engine();
      for (let i = 0; i < 5; i += 1) {
        e.advance(gapMs);
        e.sound.creation('blank', 'wolf', 700, 7);
      }
      return e.contexts[0]!.made('gain')
        .filter((g) => g.param('gain').events.length === 3 && g.param('gain').events[2]!.value === 0)
        .map((g) => g.param('gain').events[1]!.value);
    };
    const damped = padPeaks(1000);
    const free = padPeaks(10_000);
    expect(damped).toHaveLength(5);
    expect(damped[0]! / free[0]!).toBeCloseTo(1);
    expect(damped[4]! / free[4]!).toBeCloseTo(0.6 + 0.4 / (1 + 0.3 * 4));
  });

  it('plays at most three answer notes 0.12 s apart, and none 300 ms later', () => {
    const e = engine();
    e.sound.unlock();
    const ctx = e.contexts[0]!;
    const from = ctx.nodes.length;
    e.sound.answer('blank', 5);
    const starts = ctx.made('oscillator', from).map((o) => o.started!);
    expect([...new Set(starts.map((s) => Math.round(s * 1000)))]).toEqual([30, 150, 270]);
    e.advance(300);
    expect(sounded(e, () => e.sound.answer('blank', 2))).toBe(false);
    e.advance(200);
    expect(sounded(e, () => e.sound.answer('blank', 2))).toBe(true);
  });

  it.each([
    ['letters', (s: SoundEngine) => s.formed('blank', 'text-a', 1, 4), 220],
    ['shimmers', (s: SoundEngine) => s.shimmer('blank'), 700],
  ])('keeps %s apart', (_name, call, gapMs) => {
    const e = engine();
    expect(sounded(e, () => call(e.sound))).toBe(true);
    e.advance(gapMs - 20);
    expect(sounded(e, () => call(e.sound))).toBe(false);
    e.advance(20);
    expect(sounded(e, () => call(e.sound))).toBe(true);
  });

  it('starts every one-shot 0.03 s after the audio clock', () => {
    const e = engine();
    e.sound.unlock();
    const ctx = e.contexts[0]!;
    ctx.currentTime = 4;
    e.sound.saved('blank');
    expect(Math.min(...ctx.made('oscillator').map((o) => o.started!))).toBeCloseTo(4.03);
  });

  it('plays no sound material, colour or letter as a birth figure', () => {
    const e = engine();
    e.sound.unlock();
    for (const material of ['sound-bells', 'colour', 'text-q'] as const) {
      e.advance(2000);
      expect(sounded(e, () => e.sound.creation('blank', material, 800, 1))).toBe(false);
    }
    // A colour stroke still counts for the throttle.
    e.advance(2000);
    e.sound.creation('blank', 'colour', 800, 1);
    e.advance(100);
    expect(sounded(e, () => e.sound.creation('blank', 'stone', 800, 1))).toBe(false);
  });

  it('refuses one-shots while the world is held and continues the music after it', () => {
    const e = engine();
    e.sound.unlock();
    e.at(0);
    e.sound.painting('blank', [soundStroke], undefined, 0);
    expect(e.sound.lanes!.playing).toEqual([5]);
    e.at(1000);
    e.sound.holdWorld(true);
    expect(e.contexts[0]!.state).toBe('suspended');
    expect(sounded(e, () => e.sound.arrive('blank'))).toBe(false);
    e.sound.painting('blank', [soundStroke], undefined, 2000);
    e.at(4000);
    e.sound.holdWorld(false);
    expect(e.starts.soundStart(soundStroke)).toBe(3000);
    expect(e.contexts[0]!.state).toBe('running');
    expect(sounded(e, () => e.sound.arrive('blank'))).toBe(true);
  });

  it('stops the music and suspends at volume 0, and starts the phrase again after', () => {
    const e = engine();
    e.sound.unlock();
    e.sound.painting('blank', [soundStroke], undefined, 0);
    e.sound.setVolume(0, true);
    const master = e.contexts[0]!.made('gain')[0]!;
    expect(master.param('gain').events.slice(-2)).toEqual([
      { type: 'cancel', value: Number.NaN, time: 0 },
      { type: 'set', value: 0, time: 0 },
    ]);
    expect(e.sound.lanes!.playing).toEqual([]);
    expect(e.contexts[0]!.state).toBe('suspended');
    e.sound.painting('blank', [soundStroke], undefined, 100);
    expect(e.sound.lanes!.playing).toEqual([]);
    expect(sounded(e, () => e.sound.saved('blank'))).toBe(false);
    e.sound.setVolume(100, true);
    expect(master.param('gain').events.at(-1)).toMatchObject({ type: 'target', value: 4 });
    e.sound.painting('blank', [soundStroke], undefined, 200);
    expect(e.starts.soundStart(soundStroke)).toBe(200);
  });

  it('pauses with the page and resumes only an existing context', () => {
    const e = engine();
    e.sound.resume();
    expect(e.contexts).toHaveLength(0);
    e.sound.unlock();
    e.sound.pause();
    expect(e.contexts[0]!.state).toBe('suspended');
    e.sound.resume();
    expect(e.contexts[0]!.state).toBe('running');
  });

  it('runs silent when audio cannot start, and never throws', () => {
    const e = engine({ fail: true });
    expect(() => {
      e.sound.unlock();
      e.sound.arrive('blank');
      e.sound.creation('blank', 'stone', 800, 1);
      e.sound.painting('blank', [soundStroke], undefined, 0);
      e.sound.setVolume(70, true);
      e.sound.holdWorld(true);
      e.sound.holdWorld(false);
      e.sound.destroy();
    }).not.toThrow();
  });

  it('closes the context on destroy and sounds nothing after', () => {
    const e = engine();
    e.sound.unlock();
    e.sound.destroy();
    expect(e.contexts[0]!.closed).toBe(true);
    e.sound.unlock();
    e.sound.arrive('blank');
    expect(e.contexts).toHaveLength(1);
    expect(e.sound.audio).toBeUndefined();
  });
});
