import { afterEach, describe, expect, it } from 'vitest';
import type { FinishId } from '../../../frontend/model/finishIds';
import type { MaterialId } from '../../../frontend/model/materialIds';
import type { MoodId } from '../../../frontend/model/moodIds';
import { seededRandom } from '../../../frontend/model/seededRandom';
import type { PaintPoint } from '../../../frontend/model/Surface';
import { historiesOf, worldOf } from '../../../frontend/model/testdata/TogetherRoom';
import { ServerRoom, type Painter } from './ServerRoom';

const materials: MaterialId[] = ['pine', 'river', 'colour', 'koi', 'fx-glow', 'text-a'];
const finishes: FinishId[] = ['gold', 'colour-aa3311-glossy', 'furry', 'erase'];
const moods: MoodId[] = ['natural', 'dusk', 'noir', 'winter'];

const sleep = (ms: number) => new Promise<void>((done) => setTimeout(done, ms));

let room: ServerRoom | undefined;
afterEach(() => {
  room?.close();
  room = undefined;
});

/** Every stroke ended and every open clear vote refused, then settled. */
async function rest(r: ServerRoom): Promise<void> {
  for (let round = 0; round < 20; round += 1) {
    for (const p of r.painters) p.together.end();
    await r.settle();
    const asked = r.painters.filter((p) => p.together.clearAsk);
    if (asked.length === 0) return;
    for (const p of asked) p.together.answerClear(false);
  }
}

function expectConverged(r: ServerRoom, compareHistories: boolean): void {
  for (const p of r.painters) expect(p.errors.filter((e) => /too fast|too much/.test(e)), p.name).toEqual([]);
  const names = r.painters.map((p) => p.name);
  const [first, ...others] = r.painters;
  for (const p of others) {
    expect(worldOf(p.document), `${p.name} against ${first!.name}`).toEqual(worldOf(first!.document));
    if (compareHistories) expect(historiesOf(p.document, names)).toEqual(historiesOf(first!.document, names));
  }
}

/** One random edit, a tick, or a pause in which the network delivers what it has. */
async function act(r: ServerRoom, random: () => number): Promise<void> {
  const pick = <T>(list: readonly T[]): T => list[Math.floor(random() * list.length)]!;
  const roll = random();
  if (roll < 0.3) return sleep(Math.floor(random() * 3));
  if (roll < 0.45) return pick(r.painters).together.tick(r.now);
  const p: Painter = pick(r.painters);
  const t = p.together;
  const op = random();
  if (op < 0.2) {
    const size = random() < 0.2 ? 2 : 1;
    const opacity = random() < 0.2 ? 0.5 : 1;
    t.begin(pick(materials), random() * 900, random() * 600, random(), r.now, undefined, '#33aa55', 'pastel', size, opacity);
  } else if (op < 0.45) {
    const last = p.document.active?.points.at(-1);
    if (last) t.append(last.x + 3 + random() * 20, last.y + random() * 10, random(), r.now);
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
    t.paintFinish(pick(finishes), strokes, random() < 0.3 ? [{ id: 'sky', points: dabs }] : []);
  } else if (op < 0.93) {
    t.setMood(pick(moods));
  } else if (op < 0.95) {
    t.requestClear();
  } else if (t.clearAsk) {
    t.answerClear(random() < 0.7);
  }
}

describe('painting together through vorn-server converges', () => {
  it.each([
    [11, 2, false],
    [12, 3, true],
    [13, 3, false],
  ])('for random edits with seed %i among %i painters (shared painting: %s)', async (seed, count, painted) => {
    const random = seededRandom(seed);
    room = await ServerRoom.start();
    const painters: Painter[] = [];
    for (const name of ['alice', 'bob', 'carol'].slice(0, count)) painters.push(await room.join(name));
    const host = painters[0]!;
    if (painted) {
      for (let i = 0; i < 3; i += 1) {
        host.together.begin(materials[i]!, 100 * i, 100, 0.5, room.now);
        host.together.append(100 * i + 60, 140, 0.5, room.now + 50);
        host.together.end();
      }
      host.together.setMood('dusk');
    }
    await room.share(host, ...painters.slice(1));
    for (let i = 0; i < 500; i += 1) await act(room, random);
    await rest(room);
    expect(host.together.inSession).toBe(true);
    expect(host.document.strokes.length).toBeGreaterThan(0);
    expectConverged(room, !painted);
  });

  it('for a joiner who arrives mid-session and replays its history', async () => {
    room = await ServerRoom.start();
    const [a, b, c] = [await room.join('alice'), await room.join('bob'), await room.join('carol')];
    await room.share(a, b);
    const random = seededRandom(99);
    for (let i = 0; i < 300; i += 1) await act(room, random);
    b.together.begin('river', 5, 5, 0.5, room.now);
    b.together.append(60, 60, 0.5, room.now + 30);
    await room.settle();
    a.together.invite(['carol']);
    await room.settle();
    c.together.accept();
    room.frame();
    b.together.append(90, 60, 0.5, room.now + 60);
    await rest(room);
    expect(c.together.phase).toBe('joined');
    expectConverged(room, true);
  });
});
