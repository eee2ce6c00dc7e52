import { afterEach, describe, expect, it } from 'vitest';
import { seededRandom } from '../../../frontend/model/seededRandom';
import { expectConverged, paintHostWorld, randomEdit, rest } from '../../../frontend/testSupport/convergenceRoom';
import { ServerRoom, type Painter } from './ServerRoom';

const sleep = (ms: number) => new Promise<void>((done) => setTimeout(done, ms));

let room: ServerRoom | undefined;
afterEach(() => {
  room?.close();
  room = undefined;
});

/** No painter was told it sent too fast or too much, and every world agrees. */
function expectConvergedUnthrottled(r: ServerRoom, compareHistories: boolean): void {
  for (const p of r.painters)
    expect(
      p.errors.filter((e) => /too fast|too much/.test(e)),
      p.name,
    ).toEqual([]);
  expectConverged(r, compareHistories);
}

/**
 * One last stroke from every painter once the room is at rest. How far the random walk
 * gets follows the real clock (a clear vote may pass, undos may run back every stroke), so
 * without these the worlds compared could be empty.
 */
async function lastStrokes(r: ServerRoom): Promise<void> {
  for (const p of r.painters) {
    p.together.begin({ material: 'river', x: 40, y: 40, pressure: 0.5, startedAt: r.now });
    p.together.append(120, 80, 0.5, r.now + 20);
    p.together.end();
  }
  await rest(r);
}

/** One random edit, a tick, or a pause in which the network delivers what it has. */
async function act(r: ServerRoom, random: () => number): Promise<void> {
  const pick = <T>(list: readonly T[]): T => list[Math.floor(random() * list.length)]!;
  const roll = random();
  if (roll < 0.3) return sleep(Math.floor(random() * 3));
  if (roll < 0.45) return pick(r.painters).together.tick(r.now);
  const p: Painter = pick(r.painters);
  randomEdit(p, random, r.now);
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
    if (painted) paintHostWorld(host, room.now, false);
    await room.share(host, ...painters.slice(1));
    for (let i = 0; i < 500; i += 1) await act(room, random);
    await rest(room);
    await lastStrokes(room);
    expect(host.together.inSession).toBe(true);
    expect(host.document.strokes.length).toBeGreaterThanOrEqual(count);
    expectConvergedUnthrottled(room, !painted);
  });

  it('for a joiner who arrives mid-session and replays its history', async () => {
    room = await ServerRoom.start();
    const [a, b, c] = [await room.join('alice'), await room.join('bob'), await room.join('carol')];
    await room.share(a, b);
    const random = seededRandom(99);
    for (let i = 0; i < 300; i += 1) await act(room, random);
    b.together.begin({ material: 'river', x: 5, y: 5, pressure: 0.5, startedAt: room.now });
    b.together.append(60, 60, 0.5, room.now + 30);
    await room.settle();
    a.together.invite(['carol']);
    await room.settle();
    c.together.accept();
    room.frame();
    b.together.append(90, 60, 0.5, room.now + 60);
    await rest(room);
    expect(c.together.phase).toBe('joined');
    expectConvergedUnthrottled(room, true);
  });
});
