// What the two convergence runs share: the random edits, the host's starting
// world, the room at rest and the comparison of every painter's world.
import { expect } from 'vitest';
import type { FinishId } from '../model/finishIds';
import type { MaterialId } from '../model/materialIds';
import type { MoodId } from '../model/moodIds';
import type { PaintPoint } from '../model/Surface';
import type { TogetherSession } from '../model/TogetherSession';
import type { WorldDocument } from '../model/WorldDocument';
import { historiesOf, worldOf } from './TogetherRoom';

export interface RoomPainter {
  readonly name: string;
  readonly document: WorldDocument;
  readonly together: TogetherSession;
}

/** A room of painters, on the test relay or through a real server. */
export interface ConvergenceRoom {
  readonly painters: readonly RoomPainter[];
  /** the clock every painting call uses, ms */
  readonly now: number;
  /** Frames and deliveries until nobody has anything left to send or receive. */
  settle(random?: () => number): void | Promise<void>;
}

export const roomMaterials: readonly MaterialId[] = ['pine', 'river', 'colour', 'koi', 'fx-glow', 'text-a'];
const finishes: readonly FinishId[] = ['gold', 'colour-aa3311-glossy', 'furry', 'erase'];
const moods: readonly MoodId[] = ['natural', 'dusk', 'noir', 'winter'];

/** One random edit by `p`; appended points are stamped `appendAt` (default `now`). */
export function randomEdit(p: RoomPainter, random: () => number, now: number, appendAt = now): void {
  const pick = <T>(list: readonly T[]): T => list[Math.floor(random() * list.length)]!;
  const t = p.together;
  const op = random();
  if (op < 0.2) {
    const size = random() < 0.2 ? 2 : 1;
    const opacity = random() < 0.2 ? 0.5 : 1;
    t.begin({ material: pick(roomMaterials), x: random() * 900, y: random() * 600, pressure: random(), startedAt: now, colour: '#33aa55', paintStyle: 'pastel', size, opacity });
  } else if (op < 0.45) {
    const last = p.document.active?.points.at(-1);
    if (last) t.append(last.x + 3 + random() * 20, last.y + random() * 10, random(), appendAt);
  } else if (op < 0.55) {
    t.end();
  } else if (op < 0.65) {
    t.undo();
  } else if (op < 0.72) {
    t.redo();
  } else if (op < 0.85) {
    const dabs: PaintPoint[] = Array.from({ length: 1 + Math.floor(random() * 400) }, () => ({
      x: random(),
      y: random(),
      rx: 0.05 + random() * 0.3,
      ry: 0.05 + random() * 0.3,
    }));
    const strokes = p.document.strokes.filter(() => random() < 0.4).map((s) => ({ id: s.id, points: dabs }));
    const scene = random() < 0.3 ? [{ id: 'sky', points: dabs }] : [];
    t.paintFinish(pick(finishes), strokes, scene);
  } else if (op < 0.93) {
    t.setMood(pick(moods));
  } else if (op < 0.95) {
    t.requestClear();
  } else if (t.clearAsk) {
    t.answerClear(random() < 0.7);
  }
}

/** The host's world before it is shared: three strokes, optionally a gold finish on the first, and a mood. */
export function paintHostWorld(host: RoomPainter, now: number, withFinish: boolean): void {
  for (let i = 0; i < 3; i += 1) {
    host.together.begin({ material: roomMaterials[i]!, x: 100 * i, y: 100, pressure: 0.5, startedAt: now });
    host.together.append(100 * i + 60, 140, 0.5, now + 50);
    host.together.end();
  }
  if (withFinish) {
    host.together.paintFinish('gold', [{ id: host.document.strokes[0]!.id, points: [{ x: 0.5, y: 0.5, rx: 0.2, ry: 0.2 }] }], []);
  }
  host.together.setMood('dusk');
}

/** Ends every stroke and refuses every open clear vote, then settles: the room at rest. */
export async function rest(room: ConvergenceRoom, random?: () => number): Promise<void> {
  for (let round = 0; round < 20; round += 1) {
    for (const p of room.painters) p.together.end();
    await room.settle(random);
    const asked = room.painters.filter((p) => p.together.clearAsk);
    if (asked.length === 0) return;
    for (const p of asked) p.together.answerClear(false);
  }
}

/** Every painter's world equals the first's, and with `compareHistories` so do the histories. */
export function expectConverged(room: ConvergenceRoom, compareHistories: boolean): void {
  const names = room.painters.map((p) => p.name);
  const [first, ...others] = room.painters;
  for (const p of others) {
    expect(worldOf(p.document), `${p.name} against ${first!.name}`).toEqual(worldOf(first!.document));
    if (compareHistories) expect(historiesOf(p.document, names)).toEqual(historiesOf(first!.document, names));
  }
}
