import { describe, expect, it } from 'vitest';
import { seededRandom } from './seededRandom';
import { expectConverged, paintHostWorld, randomEdit, rest } from '../testSupport/convergenceRoom';
import { TogetherRoom, type Painter } from '../testSupport/TogetherRoom';

/** Long random runs share the machine with other suites. */
const slowMs = 60000;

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
  randomEdit(pick(room.painters), random, room.now, room.now + 10);
}

async function randomRoom(seed: number, count: number, painted: boolean): Promise<TogetherRoom> {
  const random = seededRandom(seed);
  const room = new TogetherRoom();
  const painters = ['alice', 'bob', 'carol'].slice(0, count).map((n) => room.join(n));
  const host = painters[0]!;
  if (painted) paintHostWorld(host, room.now, true);
  room.share(host, ...painters.slice(1));
  for (let i = 0; i < 600; i += 1) act(room, random);
  await rest(room, random);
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
  ])(
    'for random interleavings with seed %i among %i painters (shared painting: %s)',
    async (seed, count, painted) => {
      const room = await randomRoom(seed, count, painted);
      expect(room.painters[0]!.document.strokes.length).toBeGreaterThan(0);
      expectConverged(room, !painted);
    },
    slowMs,
  );

  it('for a scripted interleaving with late delivery to one painter', () => {
    const room = new TogetherRoom();
    const [a, b, c] = [room.join('alice'), room.join('bob'), room.join('carol')];
    room.share(a, b, c);
    const drawTo = (p: Painter, x: number) => {
      p.together.begin({ material: 'pine', x, y: 10, pressure: 0.5, startedAt: room.now });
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

  it(
    'for a joiner who arrives mid-session and replays its history',
    async () => {
      const room = new TogetherRoom();
      const [a, b, c] = [room.join('alice'), room.join('bob'), room.join('carol')];
      room.share(a, b);
      const random = seededRandom(99);
      for (let i = 0; i < 300; i += 1) act(room, random);
      b.together.begin({ material: 'river', x: 5, y: 5, pressure: 0.5, startedAt: room.now });
      b.together.append(60, 60, 0.5, room.now + 30);
      room.settle();
      a.together.invite(['carol']);
      room.settle();
      c.together.accept();
      room.frame();
      b.together.append(90, 60, 0.5, room.now + 60);
      await rest(room, random);
      expectConverged(room, true);
    },
    slowMs,
  );
});
