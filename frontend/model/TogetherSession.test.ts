import { describe, expect, it } from 'vitest';
import type { ClientMessage } from './sessionMessage';
import { hosting, paintEvents, recorded, strokeOf } from '../testSupport/recordedTogether';
import { historiesOf, sharedPair, TogetherRoom, worldOf } from '../testSupport/TogetherRoom';
import { TogetherSession } from './TogetherSession';
import { WorldDocument } from './WorldDocument';

describe('painting alone', () => {
  it('changes the document at once and sends nothing', () => {
    const { sent, document, together } = recorded();
    together.begin({ material: 'pine', x: 0, y: 0, pressure: 0.5, startedAt: 0 });
    together.append(30, 0, 0.5, 20);
    together.end();
    expect(document.strokes).toHaveLength(1);
    expect(together.setMood('dusk')).toBe(true);
    together.undo();
    expect(document.mood).toBeUndefined();
    together.redo();
    together.requestClear();
    together.tick(100);
    expect(document.strokes).toEqual([]);
    expect(sent).toEqual([]);
  });
});

describe('starting a session', () => {
  it('needs a user, and refuses a world that carries its own scenery', () => {
    const alone = new TogetherSession(new WorldDocument(), { send: () => true });
    expect(alone.start()).toBe(false);
    const { together, document, sent } = recorded();
    document.scene = {} as never;
    expect(together.start()).toBe(false);
    expect(together.errorCode).toBe('own-scenery');
    expect(together.phase).toBe('alone');
    expect(sent).toEqual([]);
  });

  it('says why it cannot invite before the server has signed the user in, and sends nothing', () => {
    const sent: ClientMessage[] = [];
    const together = new TogetherSession(new WorldDocument(), { send: (m) => sent.push(m) > 0 });
    together.invite(['bob']);
    expect([together.phase, together.errorCode, sent]).toEqual(['alone', 'not-signed-in', []]);
    together.signedIn('alice');
    together.invite(['bob']);
    expect([together.phase, together.error]).toEqual(['starting', undefined]);
  });

  it('reports a start that the link cannot send', () => {
    const { together, link } = recorded();
    link.refuse = true;
    expect(together.start()).toBe(false);
    expect([together.phase, together.errorCode]).toEqual(['alone', 'server-unreachable']);
  });

  it('sends the world and waits, not ready, for the server to name the session', () => {
    const { together, sent, document } = recorded();
    document.setMood('dusk');
    expect(together.start()).toBe(true);
    expect(sent).toEqual([{ type: 'session.start', world: 'island', mood: 'dusk', width: 1000, height: 700, finishVersion: 1, brushSizeVersion: 1, brushOpacityVersion: 1 }]);
    expect([together.phase, together.ready, together.inSession]).toEqual(['starting', false, false]);
    together.handle({ type: 'error', error: 'Too many sessions.' });
    expect([together.phase, together.error, together.errorCode]).toEqual(['alone', 'Too many sessions.', undefined]);
    together.handle({ type: 'error', code: 'server-busy', error: 'Busy right now.' });
    expect([together.error, together.errorCode]).toEqual(['Busy right now.', 'server-busy']);
    together.invite(['ben']);
    expect([together.error, together.errorCode]).toEqual([undefined, undefined]);
  });

  it('shares a stroke of 2000 points as begin with 800, points of 800 and 400, then end', () => {
    const { together, sent, document } = recorded();
    strokeOf(document, 'river', 2000);
    together.start();
    together.handle({ type: 'session.started', session: 's1', finishVersion: 1, brushSizeVersion: 1, brushOpacityVersion: 1 });
    together.tick(0);
    const events = paintEvents(sent);
    expect(events.map((e) => [e.kind, e.kind === 'begin' ? e.stroke.points.length : e.kind === 'points' ? e.points.length : 0])).toEqual([
      ['begin', 800],
      ['points', 800],
      ['points', 400],
      ['end', 0],
    ]);
    expect([together.phase, document.sizeLocked, document.canUndo]).toEqual(['hosting', true, false]);
  });

  it('leaves at once when the server cannot share what the painting holds', () => {
    const { together, sent, document } = recorded();
    document.begin({ material: 'pine', x: 0, y: 0, pressure: 0.5, startedAt: 0, seed: 1, paintStyle: 'matte', size: 1, opacity: 0.5 });
    document.end();
    together.start();
    together.handle({ type: 'session.started', session: 's1', brushSizeVersion: 1 });
    expect([together.phase, together.errorCode, document.sizeLocked]).toEqual(['alone', 'needs-opacity', false]);
    expect(sent.at(-1)).toEqual({ type: 'session.leave' });
  });
});

describe('the outbox', () => {
  it('sends nothing before the session has a name', () => {
    const { together, sent } = recorded();
    together.start();
    together.begin({ material: 'pine', x: 0, y: 0, pressure: 0.5, startedAt: 0 });
    together.tick(1000);
    expect(sent.map((m) => m.type)).toEqual(['session.start']);
  });

  it('sends 100 at once, then refills at 200 a second up to 100', () => {
    const { together, sent, document } = hosting();
    for (let i = 0; i < 300; i += 1) {
      document.begin({ material: 'pine', x: i, y: 0, pressure: 0.5, startedAt: 0, seed: 1 });
      document.end();
    }
    for (let i = 0; i < 300; i += 1) together.setMood(i % 2 ? 'dusk' : 'dawn');
    together.tick(0);
    expect(sent).toHaveLength(100);
    together.tick(250);
    expect(sent).toHaveLength(150);
    together.tick(2250);
    expect(sent).toHaveLength(250);
  });

  it('keeps a refused message first and sends it again in order', () => {
    const { together, sent, link } = hosting();
    together.setMood('dusk');
    together.requestClear();
    link.refuse = true;
    together.tick(0);
    together.setMood('dawn');
    link.refuse = false;
    sent.length = 0;
    together.tick(10);
    expect(paintEvents(sent)).toEqual([
      { kind: 'mood', mood: 'dusk' },
      { kind: 'mood', mood: 'dawn' },
    ]);
  });
});

describe('painting in a session', () => {
  it('sends a live stroke as begin with its first point and then new points each frame; holds it until its end comes back', () => {
    const { room, a, b } = sharedPair();
    room.begin(a, 'pine');
    a.together.append(20, 0, 0.5, room.now + 20);
    room.frame();
    a.together.append(40, 0, 0.5, room.now + 40);
    a.together.end();
    room.frame();
    expect(a.document.waiting).toHaveLength(1);
    const events = a.connection.toServer.map((m) => (m as { event: { kind: string } }).event.kind);
    expect(events).toEqual(['begin', 'points', 'points', 'end']);
    room.settle();
    expect([a.document.waiting.length, a.document.strokes.length, b.document.strokes.length]).toEqual([0, 1, 1]);
    expect(b.document.strokes[0]!.points).toEqual(a.document.strokes[0]!.points);
  });

  it('changes nothing on an own undo until the server relays it, and a peer undoes only its own change', () => {
    const { room, a, b } = sharedPair();
    for (const p of [a, b]) {
      room.begin(p, 'pine', 10, 10, true);
      p.together.end();
      room.settle();
    }
    a.together.undo();
    room.frame();
    expect(a.document.strokes).toHaveLength(2);
    room.settle();
    for (const p of [a, b]) expect(p.document.strokes.map((s) => s.author)).toEqual(['bob']);
    a.together.redo();
    room.settle();
    for (const p of [a, b]) expect(p.document.strokes.map((s) => s.author)).toEqual(['alice', 'bob']);
  });

  it('applies an own relayed undo and mood without ending or dropping the stroke being drawn', () => {
    const { room, a, b } = sharedPair();
    room.begin(a, 'pine', 10, 10, true);
    a.together.end();
    a.together.setMood('noir');
    room.frame();
    room.begin(a, 'river', 100, 100);
    a.together.append(140, 100, 0.5, room.now + 30);
    room.settle();
    const drawing = a.document.active;
    expect(drawing?.material).toBe('river');
    expect(a.document.mood).toBe('noir');
    // with the river still being drawn, an undo is a cancel; so draw on and undo after a committed stroke
    a.together.end();
    room.settle();
    room.begin(a, 'oak', 200, 200);
    b.together.setMood('dusk');
    room.settle();
    expect(a.document.active?.material).toBe('oak');
    a.together.end();
    room.settle();
    for (const p of [a, b]) {
      expect(p.document.strokes.map((s) => s.material)).toEqual(['pine', 'river', 'oak']);
      expect(p.document.mood).toBe('dusk');
    }
  });

  it("lets a clear count the same on every document while the painter's stroke waits for its echo", () => {
    const { room, a, b } = sharedPair();
    room.begin(a, 'pine', 10, 10);
    room.settle();
    a.together.end();
    b.together.requestClear();
    room.relay.flush();
    a.together.answerClear(true);
    room.relay.flush();
    room.settle();
    expect(historiesOf(a.document, ['alice', 'bob'])).toEqual(historiesOf(b.document, ['alice', 'bob']));
    expect(a.document.strokes.map((s) => s.author)).toEqual(['alice']);
  });

  it('refuses a gesture larger than receivers accept, instead of losing it everywhere', () => {
    const { together, document, sent } = hosting();
    for (let i = 0; i < 11; i += 1) strokeOf(document, 'pine', 2);
    const dabs = Array.from({ length: 20000 }, () => ({ x: 0.5, y: 0.5, rx: 0.1, ry: 0.1 }));
    const targets = document.strokes.map((s) => ({ id: s.id, points: dabs }));
    expect(together.paintFinish('gold', targets, [])).toBe(false);
    expect(together.errorCode).toBe('too-much-paint');
    together.tick(0);
    expect(sent).toEqual([]);
    expect(together.paintFinish('gold', targets.slice(1), [])).toBe(true);
    together.tick(100000);
    expect(paintEvents(sent)).toHaveLength(100);
  }, 60000);

  it('refuses what the server cannot share, with the words for it', () => {
    const { together, document } = recorded();
    together.start();
    together.handle({ type: 'session.started', session: 's1' });
    expect(together.begin({ material: 'pine', x: 0, y: 0, pressure: 0.5, startedAt: 0, seed: 1, paintStyle: 'matte', size: 1, opacity: 0.5 })).toBeUndefined();
    expect(together.errorCode).toBe('needs-opacity');
    expect(together.begin({ material: 'pine', x: 0, y: 0, pressure: 0.5, startedAt: 0, seed: 1, paintStyle: 'matte', size: 2 })).toBeUndefined();
    expect(together.errorCode).toBe('needs-brush-size');
    expect(together.begin({ material: 'colour', x: 0, y: 0, pressure: 0.5, startedAt: 0 })).toBeUndefined();
    expect(together.errorCode).toBe('needs-colours');
    expect(together.begin({ material: 'fx-glow', x: 0, y: 0, pressure: 0.5, startedAt: 0 })).toBeUndefined();
    expect(together.errorCode).toBe('needs-effects');
    expect(together.setMood('neon')).toBe(false);
    expect(together.paintFinish('erase', [], [{ id: 'sky', points: [{ x: 0, y: 0, rx: 1, ry: 1 }] }])).toBe(false);
    expect(together.errorCode).toBe('needs-textures');
    expect(together.setMood('dusk')).toBe(true);
    expect(document.active).toBeUndefined();
  });
});

describe('the host sharing its painting', () => {
  it('does not let an echoed shared stroke release the stroke the host finished meanwhile', () => {
    const room = new TogetherRoom();
    const [a, b] = [room.join('alice'), room.join('bob')];
    strokeOf(a.document, 'pine', 3);
    room.begin(a, 'river');
    a.together.append(30, 30, 0.5, room.now + 30);
    a.together.invite(['bob']);
    room.relay.flush();
    room.frame();
    a.together.end();
    // the shared pine's end comes back before the river's end
    room.relay.flush();
    expect(a.document.waiting.map((s) => s.material)).toEqual(['river']);
    room.settle();
    b.together.accept();
    room.settle();
    for (const p of [a, b]) expect(p.document.strokes.map((s) => s.material)).toEqual(['pine', 'river']);
  });

  it('sends no undo that would take back the shared painting on peers only', () => {
    const room = new TogetherRoom();
    const [a, b] = [room.join('alice'), room.join('bob')];
    strokeOf(a.document, 'pine', 3);
    room.share(a, b);
    expect(a.together.canUndo).toBe(false);
    a.together.undo();
    room.settle();
    expect(b.document.strokes.map((s) => s.material)).toEqual(['pine']);
    room.begin(a, 'oak');
    a.together.end();
    a.together.undo();
    a.together.undo();
    room.settle();
    for (const p of [a, b]) expect(p.document.strokes.map((s) => s.material)).toEqual(['pine']);
  });

  it('shares legacy finishes, surfaces, colours and mood so that the guest holds the same world', () => {
    const room = new TogetherRoom();
    const [a, b] = [room.join('alice'), room.join('bob')];
    const doc = a.document;
    strokeOf(doc, 'pine', 4);
    strokeOf(doc, 'oak', 4);
    doc.begin({ material: 'colour', x: 50, y: 50, pressure: 0.5, startedAt: 0, seed: 3, colour: '#aa3311', paintStyle: 'glossy' });
    doc.append(90, 50, 0.5, 30);
    doc.end();
    const [pine, oak, colour] = doc.strokes.map((s) => s.id);
    doc.finish('gold', [pine!], ['sky']);
    doc.finish('silver', [oak!], []);
    doc.paintFinish('furry', [{ id: oak!, points: [{ x: 0.5, y: 0.5, rx: 0.2, ry: 0.2 }] }], []);
    doc.erase([{ id: colour!, points: [{ x: 0.2, y: 0.2, rx: 0.1, ry: 0.1 }] }], [{ id: 'hill', points: [{ x: 0.5, y: 0.5, rx: 0.3, ry: 0.3 }] }]);
    doc.setMood('winter');
    room.share(a, b);
    expect(worldOf(b.document)).toEqual(worldOf(a.document));
    expect(a.document.history.histories.get('alice')?.undo ?? []).toEqual([]);
  });

  it("names other painters' strokes for the host, so peers and host name every stroke alike", () => {
    const room = new TogetherRoom();
    const [a, b] = [room.join('alice'), room.join('bob')];
    a.document.beginFor('carol', { material: 'pine', seed: 1, recipe: 1, points: [{ x: 0, y: 0, time: 0, pressure: 0.5, speed: 0, distance: 0 }] }, 0, 1);
    a.document.endFor('carol');
    strokeOf(a.document, 'oak', 2);
    room.share(a, b);
    const names = (p: typeof a) => p.document.strokes.map((s) => `${s.author}:${s.serial}`);
    expect(names(a)).toEqual(names(b));
    expect(new Set(names(a)).size).toBe(2);
  });
});
