import { describe, expect, it } from 'vitest';
import type { MaterialId } from './materialIds';
import type { MoodId } from './moodIds';
import { seededRandom } from './seededRandom';
import type { FinishId } from './finishIds';
import type { PaintPoint } from './Surface';
import { historiesOf, TogetherRoom, worldOf, type Painter } from './testdata/TogetherRoom';

/** Long random runs share the machine with other suites. */
const slowMs = 60000;

const materials: MaterialId[] = ['pine', 'river', 'colour', 'koi', 'fx-glow', 'text-a'];
const finishes: FinishId[] = ['gold', 'colour-aa3311-glossy', 'furry', 'erase'];
const moods: MoodId[] = ['natural', 'dusk', 'noir', 'winter'];

/** Ends every stroke and refuses every open clear vote, then settles: the room at rest. */
function rest(room: TogetherRoom, random?: () => number): void {
  for (let round = 0; round < 20; round += 1) {
    for (const p of room.painters) p.together.end();
    room.settle(random);
    const asked = room.painters.filter((p) => p.together.clearAsk);
    if (asked.length === 0) return;
    for (const p of asked) p.together.answerClear(false);
  }
}

function expectConverged(room: TogetherRoom, compareHistories: boolean): void {
  const names = room.painters.map((p) => p.name);
  const [first, ...others] = room.painters;
  for (const p of others) {
    expect(worldOf(p.document), `${p.name} against ${first!.name}`).toEqual(worldOf(first!.document));
    if (compareHistories) expect(historiesOf(p.document, names)).toEqual(historiesOf(first!.document, names));
  }
}

/** One random edit, frame or delivery. */
function act(room: TogetherRoom, random: () => number): void {
  const pick = <T>(list: readonly T[]): T => list[Math.floor(random() * list.length)]!;
  const roll = random();
  if (roll < 0.35) {
    room.relay.step(random);
    return;
  }
  if (roll < 0.45) {
    room.now += 16;
    pick(room.painters).together.tick(room.now);
    return;
  }
  const p: Painter = pick(room.painters);
  const t = p.together;
  const doc = p.document;
  const op = random();
  if (op < 0.2) {
    const size = random() < 0.2 ? 2 : 1;
    const opacity = random() < 0.2 ? 0.5 : 1;
    t.begin(pick(materials), random() * 900, random() * 600, random(), room.now, undefined, '#33aa55', 'pastel', size, opacity);
  } else if (op < 0.45) {
    const last = doc.active?.points.at(-1);
    if (last) t.append(last.x + 3 + random() * 20, last.y + random() * 10, random(), room.now + 10);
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
    const strokes = doc.strokes.filter(() => random() < 0.4).map((s) => ({ id: s.id, points: dabs }));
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

function randomRoom(seed: number, count: number, painted: boolean): TogetherRoom {
  const random = seededRandom(seed);
  const room = new TogetherRoom();
  const painters = ['alice', 'bob', 'carol'].slice(0, count).map((n) => room.join(n));
  const host = painters[0]!;
  if (painted) {
    for (let i = 0; i < 3; i += 1) {
      host.together.begin(materials[i]!, 100 * i, 100, 0.5, room.now);
      host.together.append(100 * i + 60, 140, 0.5, room.now + 50);
      host.together.end();
    }
    host.together.paintFinish('gold', [{ id: host.document.strokes[0]!.id, points: [{ x: 0.5, y: 0.5, rx: 0.2, ry: 0.2 }] }], []);
    host.together.setMood('dusk');
  }
  room.share(host, ...painters.slice(1));
  for (let i = 0; i < 600; i += 1) act(room, random);
  rest(room, random);
  return room;
}

describe('painting together converges', () => {
  it.each([
    [1, 2, false],
    [2, 2, true],
    [3, 3, false],
    [4, 3, true],
    [5, 3, false],
    [6, 2, false],
    [7, 3, true],
    [8, 3, false],
  ])('for random interleavings with seed %i among %i painters (shared painting: %s)', (seed, count, painted) => {
    const room = randomRoom(seed, count, painted);
    expect(room.painters[0]!.document.strokes.length).toBeGreaterThan(0);
    expectConverged(room, !painted);
  }, slowMs);

  it('for a scripted interleaving with late delivery to one painter', () => {
    const room = new TogetherRoom();
    const [a, b, c] = [room.join('alice'), room.join('bob'), room.join('carol')];
    room.share(a, b, c);
    const drawTo = (p: Painter, x: number) => {
      p.together.begin('pine', x, 10, 0.5, room.now);
      p.together.append(x + 40, 10, 0.5, room.now + 40);
    };
    drawTo(a, 0);
    drawTo(b, 100);
    room.frame();
    room.relay.flush();
    // carol hears nothing for a while: everything for her waits in the relay
    const late = c.connection.toClient.length;
    a.together.end();
    b.together.paintFinish('furry', [], [{ id: 'sky', points: [{ x: 0.5, y: 0.5, rx: 0.3, ry: 0.3 }] }]);
    a.together.setMood('noir');
    b.together.end();
    room.frame();
    b.together.undo();
    a.together.undo();
    room.frame();
    for (const p of [a, b]) {
      for (const conn of [p.connection]) while (conn.toServer.length > 0 || conn.toClient.length > 0) room.relay.step(() => 0);
    }
    room.relay.flush();
    expect(c.connection.received.length).toBeGreaterThan(late);
    room.settle();
    expectConverged(room, true);
    // the finish ended bob's stroke first; each undo took back its painter's last change only
    for (const p of [a, b, c]) {
      expect(p.document.strokes.map((s) => s.author)).toEqual(['alice', 'bob']);
      expect(p.document.mood).toBeUndefined();
      expect(p.document.surfaces.has('sky')).toBe(false);
    }
  });

  it('for a joiner who arrives mid-session and replays its history', () => {
    const room = new TogetherRoom();
    const [a, b, c] = [room.join('alice'), room.join('bob'), room.join('carol')];
    room.share(a, b);
    const random = seededRandom(99);
    for (let i = 0; i < 300; i += 1) act(room, random);
    b.together.begin('river', 5, 5, 0.5, room.now);
    b.together.append(60, 60, 0.5, room.now + 30);
    room.settle();
    a.together.invite(['carol']);
    room.settle();
    c.together.accept();
    room.frame();
    b.together.append(90, 60, 0.5, room.now + 60);
    rest(room, random);
    expectConverged(room, true);
  }, slowMs);
});
