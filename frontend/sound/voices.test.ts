import { describe, expect, it } from 'vitest';
import { worldIds } from '../model/worldIds';
import { answerNote } from './chimes';
import { baseGain, fadeFloor } from './envelope';
import { FakeAudioContext, type FakeNode } from '../testSupport/FakeAudioContext';
import { drumVoice, instrumentAttack, instrumentVoice } from './instruments';
import { reverbRoom, type SoundRoom } from './soundRoom';
import { bellVoice, pluckVoice, sparkleVoice } from './voices';
import { highestHz, lowestHz, scaleFrequency } from './worldMusic';

const close = (a: number, b: number, digits = 6) => expect(a).toBeCloseTo(b, digits);

function setup() {
  const ctx = new FakeAudioContext();
  const dry = ctx.createGain();
  const wet = ctx.createGain();
  const room = { dry, wet } as unknown as SoundRoom;
  return { ctx, room, dry, wet };
}

const lastEvent = (node: FakeNode, param: string) => node.param(param).events.at(-1)!;

describe('scaleFrequency', () => {
  it.each([
    [0, 261.63],
    [4, 440.0],
    [5, 523.26],
    [-6, 110.0],
    [-12, 196.0],
  ])('plays degree %j in blank at %j Hz', (degree, hz) => {
    close(scaleFrequency('blank', degree), hz, 1);
  });

  it('ends inside 110 Hz to 20 kHz for every world and every input', () => {
    const degrees = [0, 1, -1, 7, -40, 73, 1e6, -1e6, 1e308, -1e308, Number.MAX_VALUE, -Number.MAX_VALUE, Infinity, -Infinity, Number.NaN, 2.4];
    for (const world of worldIds) {
      for (const degree of degrees) {
        const hz = scaleFrequency(world, degree);
        expect(hz, `${world} ${degree}`).toBeGreaterThanOrEqual(lowestHz);
        expect(hz, `${world} ${degree}`).toBeLessThan(highestHz);
      }
      expect(scaleFrequency(world, Infinity)).toBe(scaleFrequency(world, 0));
    }
  });

  it('folds far octaves to the edge they lie beyond', () => {
    expect(scaleFrequency('blank', 1e308)).toBeGreaterThanOrEqual(highestHz / 2);
    expect(scaleFrequency('blank', -1e308)).toBeLessThan(2 * lowestHz);
  });

  it('sounds cavern degree 4 above degree 5', () => {
    expect(scaleFrequency('cavern', 4)).toBeGreaterThan(scaleFrequency('cavern', 5));
  });
});

describe('voices', () => {
  it('gives a glass pluck with a 0.005 s decay its shortest length of 0.006 s', () => {
    const { ctx, room } = setup();
    pluckVoice(ctx.asAudio, room, 440, 1, { kind: 'glass', decay: 0.005 });
    const gains = ctx.made('gain').filter((g) => g.param('gain').events.some((e) => e.type === 'exponential'));
    expect(gains).toHaveLength(4);
    for (const gain of gains) close(lastEvent(gain, 'gain').time, 1.006);
    for (const osc of ctx.made('oscillator')) close(osc.stopped!, 1.056);
  });

  it("limits a short instrument note's attack to 0.35 of its length and sends it dry only", () => {
    const { ctx, room, wet } = setup();
    expect(instrumentAttack('strings', 0.02)).toBeCloseTo(0.007);
    expect(instrumentAttack('strings', 2)).toBe(0.22);
    instrumentVoice(ctx.asAudio, room, 'strings', 220, 0, 0.02, 1, 0);
    const peaks = ctx
      .made('gain')
      .slice(2)
      .map((g) => g.param('gain').events[1]!);
    expect(peaks.map((e) => e.type)).toEqual(['linear', 'linear', 'linear']);
    for (const e of peaks) close(e.time, 0.007);
    close(peaks[0]!.value, baseGain * 0.42 * 0.65);
    expect(ctx.nodes.some((n) => n.outputs.includes(wet as unknown as FakeNode))).toBe(false);
  });

  it('drops a 130 Hz kick from 162.5 Hz to 65 Hz over 0.65 of its length', () => {
    const { ctx, room } = setup();
    drumVoice(ctx.asAudio, room, 'kick', 130, 2, 0.4, 1, 0, 9);
    const [osc] = ctx.made('oscillator');
    const events = osc!.param('frequency').events;
    expect(events[0]).toEqual({ type: 'set', value: 162.5, time: 2 });
    expect(events[1]!.type).toBe('exponential');
    close(events[1]!.value, 65);
    close(events[1]!.time, 2.26);
    expect(ctx.made('source')).toHaveLength(0);
  });

  it('gives two drum notes of one seed the same noise and another seed other noise', () => {
    const noiseOf = (seed: number) => {
      const { ctx, room } = setup();
      drumVoice(ctx.asAudio, room, 'snare', 200, 0, 0.1, 1, 0, seed);
      const [source] = ctx.made('source');
      return [...source!.buffer!.getChannelData(0)];
    };
    expect(noiseOf(41)).toEqual(noiseOf(41));
    expect(noiseOf(41)).not.toEqual(noiseOf(42));
    expect(noiseOf(41)).toHaveLength(800);
  });

  it('claps three times before the fade', () => {
    const { ctx, room } = setup();
    drumVoice(ctx.asAudio, room, 'clap', 200, 0, 0.13, 1, 0, 1);
    const gain = ctx.made('gain').at(-1)!;
    const g = baseGain * 0.6;
    const shape = gain.param('gain').events.map((e) => [e.type, Math.round((e.value / g) * 100) / 100, Math.round(e.time * 1000)]);
    expect(shape).toEqual([
      ['set', 0, 0],
      ['linear', 1, 3],
      ['linear', 0.1, 12],
      ['linear', 1, 15],
      ['linear', 0.1, 24],
      ['linear', 1, 27],
      ['exponential', Math.round((fadeFloor / g) * 100) / 100, 130],
    ]);
  });

  it('strikes four bell partials whose upper ones follow the brightness', () => {
    const peaksAt = (bright: number) => {
      const { ctx, room } = setup();
      bellVoice(ctx.asAudio, room, 300, 0, { level: 0.5, bright, decay: 2 });
      return ctx
        .made('gain')
        .filter((g) => g.param('gain').events.length === 3)
        .map((g) => g.param('gain').events[1]!.value);
    };
    const dim = peaksAt(0);
    expect(dim).toHaveLength(4);
    close(dim[0]!, baseGain * 0.5);
    expect(dim[1]).toBeLessThan(peaksAt(1)[1]!);
  });

  it('draws every sparkle choice from the random it is given', () => {
    const ticks = (seed: number) => {
      const { ctx, room } = setup();
      let s = seed;
      const random = () => (s = (s * 9301 + 49297) % 233280) / 233280;
      sparkleVoice(ctx.asAudio, room, 0, 3, { random });
      return ctx.made('source').map((n) => n.started);
    };
    expect(ticks(5)).toEqual(ticks(5));
    expect(ticks(5)).not.toEqual(ticks(6));
  });

  it("builds a room whose wet path runs through a convolver of the world's length", () => {
    const ctx = new FakeAudioContext();
    const out = ctx.createGain();
    const room = reverbRoom(ctx.asAudio, 'cavern', out as unknown as AudioNode) as unknown as { dry: FakeNode; wet: FakeNode };
    const [convolver] = ctx.made('convolver');
    expect(convolver!.buffer!.length).toBe(Math.floor(8000 * 4.2));
    expect(room.wet.outputs).toEqual([convolver]);
    expect(room.dry.param('gain').value).toBe(0.85);
    expect(room.wet.param('gain').value).toBe(0.55);
  });
});

describe('answer notes', () => {
  it('climb 7, 9, 11, 6, 8, 10, 12 and pan left, centre, right', () => {
    const notes = [0, 1, 2, 3, 4, 5, 6, 7].map(answerNote);
    expect(notes.map((n) => n.degree)).toEqual([7, 9, 11, 6, 8, 10, 12, 7]);
    expect(notes.slice(0, 3).map((n) => n.pan)).toEqual([-0.35, 0, 0.35]);
  });
});
