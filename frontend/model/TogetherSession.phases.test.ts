import { describe, expect, it } from 'vitest';
import { finishPieces } from './finishGesture';
import { hosting, recorded, strokeOf } from '../testSupport/recordedTogether';
import { sharedPair, TogetherRoom } from '../testSupport/TogetherRoom';

describe('phases', () => {
  it('invites while alone by starting first, and records each result', () => {
    const room = new TogetherRoom();
    const [a, b] = [room.join('alice'), room.join('bob')];
    a.together.invite(['bob', 'zed']);
    expect(a.together.phase).toBe('starting');
    room.settle();
    expect(a.together.phase).toBe('hosting');
    expect([...a.together.inviteResults]).toEqual([
      ['bob', 'sent'],
      ['zed', 'not-found'],
    ]);
    expect(b.together.invitation).toEqual({ session: a.together.session, from: 'alice', world: 'island' });
    a.together.invite(['bob']);
    expect(a.together.inviteResults.size).toBe(0);
    room.settle();
    expect([...a.together.inviteResults]).toEqual([['bob', 'sent']]);
  });

  it('is not ready after accepting until the join arrives, and ignores a join it did not ask for', () => {
    const room = new TogetherRoom();
    const [a, b, c] = [room.join('alice'), room.join('bob'), room.join('carol')];
    strokeOf(a.document, 'pine', 3);
    a.together.invite(['bob']);
    room.settle();
    strokeOf(c.document, 'oak', 3);
    c.together.handle({ type: 'session.joined', session: a.together.session, host: 'alice', participants: [], frame: { width: 10, height: 10, world: 'reef' } });
    expect([c.together.phase, c.document.strokes.length]).toEqual(['alone', 1]);
    expect(b.together.accept()).toBe(true);
    expect([b.together.ready, b.together.invitation]).toEqual([false, undefined]);
    expect(b.together.begin({ material: 'pine', x: 0, y: 0, pressure: 0.5, startedAt: 0 })).toBeUndefined();
    room.relay.flush();
    expect(b.together.phase).toBe('joined');
    expect(b.together.ready).toBe(true);
    expect([b.together.host, b.together.participants]).toEqual(['alice', ['alice', 'bob']]);
    expect(b.document.strokes.map((s) => [s.author, s.material])).toEqual([['alice', 'pine']]);
    expect([b.document.sizeLocked, a.together.participants]).toEqual([true, ['alice', 'bob']]);
  });

  it('stays joining while the replay arrives', () => {
    const { together, document } = recorded();
    together.handle({ type: 'session.invited', session: 's1', from: 'bob' });
    together.accept();
    together.handle({ type: 'session.joined', session: 's1', host: 'bob', participants: ['bob', 'alice'], frame: { width: 800, height: 600, world: 'reef', mood: 'dusk' } });
    expect([together.phase, together.ready, document.world, document.mood, document.width]).toEqual(['joining', false, 'reef', 'dusk', 800]);
    together.handle({ type: 'session.replay-end', session: 'other' });
    expect(together.phase).toBe('joining');
    together.handle({ type: 'session.replay-end', session: 's1' });
    expect(together.phase).toBe('joined');
  });

  it('is ready again, with the reason, when the connection drops or the server refuses the join', () => {
    const { together } = recorded();
    together.handle({ type: 'session.invited', session: 's1', from: 'bob' });
    together.accept();
    together.connectionLost();
    expect([together.ready, together.errorCode]).toEqual([true, 'connection-lost']);
    together.handle({ type: 'session.invited', session: 's2', from: 'bob' });
    together.accept();
    together.handle({ type: 'error', error: 'That world is full.' });
    together.handle({ type: 'session.joined', session: 's2', host: 'bob', participants: [], frame: { width: 800, height: 600, world: 'reef' } });
    expect([together.ready, together.phase, together.error]).toEqual([true, 'alone', 'That world is full.']);
  });

  it('leaves a world it cannot open', () => {
    const { together, sent } = recorded();
    together.handle({ type: 'session.invited', session: 's1', from: 'bob' });
    together.accept();
    together.handle({ type: 'session.joined', session: 's1', host: 'bob', participants: [], frame: { width: 0, height: 600, world: 'reef' } });
    expect([together.phase, together.errorCode, sent.at(-1)]).toEqual(['alone', 'join-failed', { type: 'session.leave' }]);
  });

  it("drops peers' live strokes and the pending invitation on leaving", () => {
    const room = new TogetherRoom();
    const [a, b, c] = [room.join('alice'), room.join('bob'), room.join('carol')];
    room.share(a, b);
    room.begin(b, 'pine');
    room.settle();
    expect(a.document.streams.has('bob')).toBe(true);
    c.together.invite(['alice']);
    room.settle();
    expect(a.together.invitation).toBeUndefined();
    a.together.handle({ type: 'session.invited', session: 'elsewhere', from: 'carol' });
    a.together.leave();
    room.settle();
    expect([a.together.phase, a.document.streams.size, a.together.invitation, a.document.sizeLocked]).toEqual(['alone', 0, undefined, false]);
    expect([b.together.host, b.together.participants]).toEqual(['bob', ['bob']]);
  });

  it('drops the live stroke of a peer who leaves mid-stroke', () => {
    const { room, a, b } = sharedPair();
    room.begin(b, 'pine');
    room.settle();
    b.connection.close();
    room.settle();
    expect([a.document.streams.size, a.together.participants]).toEqual([0, ['alice']]);
    expect([b.together.phase, b.together.errorCode]).toEqual(['alone', 'connection-lost']);
    expect(b.document.active).toBeDefined();
  });

  it('is removed by the host', () => {
    const room = new TogetherRoom();
    const [a, b, c] = [room.join('alice'), room.join('bob'), room.join('carol')];
    room.share(a, b, c);
    b.together.remove('carol');
    a.together.remove('carol');
    room.settle();
    expect([c.together.phase, c.together.errorCode]).toEqual(['alone', 'removed']);
    expect([a.together.participants, b.together.participants]).toEqual([
      ['alice', 'bob'],
      ['alice', 'bob'],
    ]);
  });

  it('clears the world only when every participant agrees', () => {
    const room = new TogetherRoom();
    const [a, b, c] = [room.join('alice'), room.join('bob'), room.join('carol')];
    room.share(a, b, c);
    room.begin(a, 'pine');
    a.together.end();
    room.settle();
    b.together.requestClear();
    room.settle();
    expect([a.together.clearAsk, c.together.clearAsk]).toEqual([
      { id: 1, by: 'bob' },
      { id: 1, by: 'bob' },
    ]);
    a.together.answerClear(false);
    room.settle();
    expect([b.together.clearResult, c.together.clearAsk, c.document.strokes.length]).toEqual([{ status: 'refused', by: 'alice' }, undefined, 1]);
    b.together.requestClear();
    room.settle();
    a.together.answerClear(true);
    c.together.answerClear(true);
    room.settle();
    for (const p of [a, b, c]) {
      expect([p.together.clearResult, p.document.strokes.length]).toEqual([{ status: 'cleared', by: 'bob' }, 0]);
    }
    b.together.undo();
    room.settle();
    for (const p of [a, b, c]) expect(p.document.strokes.map((s) => s.material)).toEqual(['pine']);
  });

  it('passes the host on and lets the new host invite', () => {
    const room = new TogetherRoom();
    const [a, b, c, d] = [room.join('alice'), room.join('bob'), room.join('carol'), room.join('dan')];
    room.share(a, b, c);
    a.together.leave();
    room.settle();
    expect([b.together.host, c.together.host]).toEqual(['bob', 'bob']);
    b.together.invite(['dan']);
    room.settle();
    expect(d.together.invitation?.from).toBe('bob');
  });

  it('ignores a sign-in of a name that is not a user name', () => {
    const { together, document } = recorded();
    together.handle({ type: 'signed-in', user: 'mallory <script>' });
    expect([together.user, document.painter]).toEqual(['alice', 'alice']);
  });

  it('ignores paint of another session, without seq, or when not in one', () => {
    const { together, document } = hosting();
    const begin = { kind: 'begin', serial: 1, stroke: { material: 'pine', seed: 1, recipe: 1, points: [{ x: 0, y: 0, time: 0, pressure: 0.5, speed: 0, distance: 0 }] } };
    together.handle({ type: 'paint', session: 's2', author: 'bob', event: begin, seq: 1 });
    together.handle({ type: 'paint', session: 's1', author: 'bob', event: begin });
    together.handle({ type: 'paint', session: 's1', author: 'bob', event: begin, seq: '1' });
    expect(document.streams.size).toBe(0);
    together.handle({ type: 'paint', session: 's1', author: 'bob', event: begin, seq: 1 });
    expect(document.streams.size).toBe(1);
  });

  it("holds the first piece of a peer's 301-point gesture and paints one record of 301 points with the second", () => {
    const { together, document } = hosting();
    const point = { x: 0, y: 0, time: 0, pressure: 0.5, speed: 0, distance: 0 };
    const relay = (event: unknown, seq: number) => together.handle({ type: 'paint', session: 's1', author: 'bob', event, seq });
    relay({ kind: 'begin', serial: 1, stroke: { material: 'pine', seed: 1, recipe: 1, points: [point] } }, 1);
    relay({ kind: 'end' }, 2);
    const dabs = Array.from({ length: 301 }, (_, i) => ({ x: i / 301, y: 0.5, rx: 0.1, ry: 0.1 }));
    const pieces = finishPieces('g', 'gold', [{ author: 'bob', serial: 1, points: dabs }], []);
    relay(pieces[0], 3);
    expect(document.strokes[0]!.surface).toBeUndefined();
    relay(pieces[1], 4);
    expect(document.strokes[0]!.surface?.material?.paint?.map((r) => r.points.length)).toEqual([301]);
  });

  it('gives a colour stroke from a peer its colour base in lower case', () => {
    const { together, document } = hosting();
    const stroke = { material: 'colour', seed: 1, recipe: 1, colour: '#AABBCC', points: [{ x: 0, y: 0, time: 0, pressure: 0.5, speed: 0, distance: 0 }] };
    together.handle({ type: 'paint', session: 's1', author: 'bob', event: { kind: 'begin', serial: 2, stroke }, seq: 1 });
    expect(document.streams.get('bob')?.surface).toEqual({ colour: { base: 'colour-aabbcc' } });
  });
});
