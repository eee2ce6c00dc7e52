// @vitest-environment jsdom
import { describe, expect, it, vi } from 'vitest';
import type { Inscriptions } from '../creations/contract/Lettering';
import type { Stroke } from '../model/Stroke';
import { WorldDocument } from '../model/WorldDocument';
import { Navigation } from '../scenery/Navigation';
import type { SoundEngine } from '../sound/SoundEngine';
import { interimCreations } from '../testSupport/interimCreations';
import { SoundCues } from './SoundCues';

/** Writes a T with the lettering brush, pressed at `at` ms on the page clock, pointer moves every 8 ms; answers when its last stroke ends. */
function writeT(doc: WorldDocument, at: number): number {
  let now = at;
  const bars: [number, number, number, number][] = [
    [100, 100, 190, 100],
    [145, 100, 145, 220],
  ];
  for (const [x0, y0, x1, y1] of bars) {
    doc.begin({ material: 'text-t', x: x0, y: y0, pressure: 0.5, startedAt: now, seed: 77 });
    const steps = Math.ceil(Math.hypot(x1 - x0, y1 - y0) / 4);
    for (let i = 1; i <= steps; i += 1) {
      now += 8;
      doc.append(x0 + ((x1 - x0) * i) / steps, y0 + ((y1 - y0) * i) / steps, 0.5, now);
    }
    doc.end();
    now += 200;
  }
  return now - 200;
}

function cuesFor(doc: WorldDocument, navigation: Navigation, inscriptions: Inscriptions) {
  const formed = vi.fn();
  const cues = new SoundCues({ formed } as unknown as SoundEngine, doc, navigation, inscriptions);
  return { cues, formed };
}

/** Runs frames every 16 ms from `from` to `to`: the recogniser syncs, then the cues listen, as the canvas does. */
function frames(doc: WorldDocument, inscriptions: Inscriptions, cues: SoundCues, from: number, to: number, each?: (now: number) => void): void {
  for (let now = from; now <= to; now += 16) {
    const shown: Stroke[] = [...doc.strokes];
    inscriptions.sync(shown, []);
    cues.letters(shown, now);
    each?.(now);
  }
}

describe('the letter sound', () => {
  it('plays once when a freshly written letter settles', () => {
    const doc = new WorldDocument(1000, 700);
    const inscriptions = interimCreations().createInscriptions();
    const { cues, formed } = cuesFor(doc, new Navigation(0), inscriptions);
    const ended = writeT(doc, 5000);
    frames(doc, inscriptions, cues, ended + 16, ended + 1000);
    expect(formed).not.toHaveBeenCalled();
    frames(doc, inscriptions, cues, ended + 1016, ended + 4000);
    expect(formed).toHaveBeenCalledTimes(1);
    expect(formed).toHaveBeenCalledWith(doc.world, 'text-t', expect.any(Number), 77);
    expect(inscriptions.recognisedLetter(doc.strokes[0]!)?.letter).toBe('T');
  });

  it('plays no letter sound when a world with letters is opened', () => {
    const written = new WorldDocument(1000, 700);
    writeT(written, 5000);
    const doc = new WorldDocument(1000, 700);
    const now = 90_000;
    expect(doc.replaceWith(written.export(), now)).toBe(true);
    const inscriptions = interimCreations().createInscriptions();
    const { cues, formed } = cuesFor(doc, new Navigation(now), inscriptions);
    frames(doc, inscriptions, cues, now, now + 3000);
    expect(inscriptions.recognisedLetter(doc.strokes[0]!)?.letter).toBe('T');
    expect(formed).not.toHaveBeenCalled();
  });

  it('plays on the frame the letter view, on its stroke clock, reaches the settle time', () => {
    const doc = new WorldDocument(1000, 700);
    const navigation = new Navigation(0);
    const inscriptions = interimCreations().createInscriptions();
    const { cues, formed } = cuesFor(doc, navigation, inscriptions);
    const ended = writeT(doc, 20_000);
    const seen: { now: number; sinceSettled: number; played: number }[] = [];
    frames(doc, inscriptions, cues, ended + 16, ended + 2500, (now) => {
      const first = doc.strokes[0]!;
      const letter = inscriptions.recognisedLetter(first)!;
      // what the letter view compares: its stroke clock against the settle time
      seen.push({ now, sinceSettled: navigation.strokeTime(first.id, now, false) - letter.settles, played: formed.mock.calls.length });
    });
    const settled = seen.find((s) => s.sinceSettled >= 0)!;
    expect(settled.now - ended).toBeGreaterThanOrEqual(1100);
    expect(settled.now - ended).toBeLessThan(1100 + 16);
    expect(seen.filter((s) => s.sinceSettled < 0).every((s) => s.played === 0)).toBe(true);
    expect(settled.played).toBe(1);
  });
});
