import { describe, expect, it } from 'vitest';
import type { Stroke, StrokePoint } from '../model/Stroke';
import type { WorldId } from '../model/worldIds';
import { FakeAudioContext } from '../testSupport/FakeAudioContext';
import { MusicLanes } from './MusicLanes';
import { scaleFrequency } from './worldMusic';

/** Each world's five degrees of its lowest octave, as notes in equal temperament at A4 = 440 Hz. */
const worldNotes: Readonly<Record<WorldId, string>> = {
  blank: 'C4 D4 E4 G4 A4',
  island: 'D4 E4 F#4 A4 B4',
  valley: 'G3 A3 C4 D4 E4',
  night: 'A3 C4 D4 E4 G4',
  planet: 'F4 G4 A4 C5 D5',
  dreamscape: 'B3 C#4 D#4 F4 G#4',
  dawn: 'G4 A4 B4 D5 E5',
  dusk: 'A#3 C4 D4 F4 G4',
  cavern: 'E3 F#3 B3 C#4 F#4',
  reef: 'C#4 D#4 F4 G#4 A#4',
  desert: 'G#3 B3 C#4 D#4 F#4',
  tundra: 'E4 F#4 A4 B4 C#5',
  mountains: 'F3 G3 A3 C4 E4',
  meadow: 'F#4 G#4 A#4 C#5 D#5',
};

const names = ['C', 'C#', 'D', 'D#', 'E', 'F', 'F#', 'G', 'G#', 'A', 'A#', 'B'];

/** Semitones from A4 of a note such as "F#4". */
function fromA4(note: string): number {
  const match = /^([A-G]#?)(\d)$/.exec(note)!;
  return names.indexOf(match[1]!) + 12 * (Number(match[2]) - 4) - 9;
}

const hzOf = (note: string) => 440 * 2 ** (fromA4(note) / 12);
const notesOf = (world: WorldId) => worldNotes[world].split(' ');
/** The pitch class of a frequency, 0 (C) to 11, or NaN when it is off the equal-tempered notes. */
function pitchClass(hz: number): number {
  const semitones = 12 * Math.log2(hz / 440);
  const nearest = Math.round(semitones);
  return Math.abs(semitones - nearest) > 0.02 ? NaN : (((nearest + 9) % 12) + 12) % 12;
}

const worlds = Object.keys(worldNotes) as WorldId[];

describe('world music', () => {
  it.each(worlds)('tunes the degrees of %s to its own scale and key', (world) => {
    notesOf(world).forEach((note, degree) => {
      expect(scaleFrequency(world, degree) / hzOf(note), `${world} degree ${degree} as ${note}`).toBeCloseTo(1, 3);
      expect(scaleFrequency(world, degree + 5) / hzOf(note), `${world} degree ${degree + 5}`).toBeCloseTo(2, 3);
    });
  });

  it.each(['night', 'meadow', 'cavern', 'dreamscape'] as const)("plays a sound stroke in %s on that world's notes only", (world) => {
    const ctx = new FakeAudioContext();
    ctx.state = 'running';
    const music = new MusicLanes(ctx.asAudio, ctx.createGain() as unknown as AudioNode);
    const points: StrokePoint[] = Array.from({ length: 24 }, (_, i) => ({
      x: 100 + 25 * i,
      y: 400 - 9 * i + 40 * Math.sin(i),
      time: 60 * i,
      pressure: 0.5,
      speed: 0.5,
      distance: 25 * i,
    }));
    const stroke: Stroke = { id: 1, material: 'sound-tone', author: 'local', serial: 1, recipe: 1, seed: 11, startedAt: 0, points };
    for (let now = 0; now <= 6000; now += 50) {
      ctx.currentTime = now / 1000;
      music.update(world, [stroke], undefined, now);
    }
    const played = new Set(ctx.made('oscillator').map((o) => pitchClass(o.param('frequency').events[0]?.value ?? o.param('frequency').value)));
    const allowed = new Set(notesOf(world).map((n) => (((fromA4(n) + 9) % 12) + 12) % 12));
    expect(played.size).toBeGreaterThan(2);
    for (const pc of played) expect(allowed, `${names[pc] ?? 'a mistuned note'} in ${world}`).toContain(pc);
  });
});
