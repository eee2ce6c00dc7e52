import { describe, expect, it } from 'vitest';
import { readEnvelope, readGiftInscription } from './readEnvelope';
import { readStroke, readStrokePoints } from './readStroke';
import { readWorld } from './readWorld';
import type { StrokePoint } from './Stroke';
import { WorldDocument } from './WorldDocument';
import { worldFileVersion, writeWorld } from './writeWorld';

const pt = (i: number, over: Partial<StrokePoint> = {}): StrokePoint => ({
  x: i * 4,
  y: 1,
  time: i * 10,
  pressure: 0.5,
  speed: 0.25,
  distance: i * 4,
  ...over,
});
const stroke = (over: Record<string, unknown> = {}) => ({ material: 'pine', seed: 9, points: [pt(0), pt(1)], ...over });
const world = (over: Record<string, unknown> = {}) => ({ version: 9, width: 800, height: 600, world: 'island', strokes: [stroke()], ...over });
const erased = { erasure: { paint: [{ finish: 'erase', points: [{ x: 0.5, y: 0.5, rx: 0.1, ry: 0.1 }] }] } };

function versionOf(setup: (doc: WorldDocument) => void): number {
  const doc = new WorldDocument();
  setup(doc);
  return doc.export().version;
}

function paint(doc: WorldDocument, material: 'colour' | 'pine', extra: { colour?: string; style?: 'glossy'; size?: number; opacity?: number } = {}) {
  doc.begin({ material, x: 0, y: 0, pressure: 0.5, startedAt: 0, seed: 1, colour: extra.colour, paintStyle: extra.style, size: extra.size, opacity: extra.opacity });
  doc.append(10, 0, 0.5, 10);
  doc.end();
}

describe('version written', () => {
  it.each([
    ['an empty world', () => {}, 2],
    ['a plain stroke', (d: WorldDocument) => paint(d, 'pine'), 2],
    ['a legacy texture on a stroke', (d: WorldDocument) => (paint(d, 'pine'), d.finish('rough', [1], [])), 2],
    ['a painted texture on a stroke', (d: WorldDocument) => (paint(d, 'pine'), d.paintFinish('rough', [{ id: 1, points: [{ x: 0, y: 0, rx: 1, ry: 1 }] }], [])), 3],
    ['a matte colour stroke', (d: WorldDocument) => paint(d, 'colour'), 4],
    ['a glossy colour stroke', (d: WorldDocument) => paint(d, 'colour', { style: 'glossy' }), 5],
    ['a glossy scene finish', (d: WorldDocument) => d.finish('colour-123456-glossy', [], ['sky']), 5],
    ['a scene with a world scene', (d: WorldDocument) => d.setFrame({ scene: { seed: 1, sky: { base: '#000000' }, items: [] } }), 6],
    [
      'a scene part erasure over a glossy colour',
      (d: WorldDocument) => {
        paint(d, 'colour', { style: 'glossy' });
        d.erase([], [{ id: 'sky', points: [{ x: 0.5, y: 0.5, rx: 0.1, ry: 0.1 }] }]);
      },
      7,
    ],
    ['a legacy erase in the scenery', (d: WorldDocument) => d.finish('erase', [], ['sky']), 7],
    ['a stroke of size 2', (d: WorldDocument) => (paint(d, 'colour'), d.erase([], [{ id: 'a', points: [{ x: 0, y: 0, rx: 1, ry: 1 }] }]), paint(d, 'pine', { size: 2 })), 8],
    ['a stroke with opacity', (d: WorldDocument) => paint(d, 'pine', { size: 2, opacity: 0.5 }), 9],
  ] as [string, (d: WorldDocument) => void, number][])('%s is written as the lowest version that holds it', (_, setup, version) => {
    expect(versionOf(setup)).toBe(version);
  });
});

describe('readWorld refuses', () => {
  it.each([
    ['a list', []],
    ['a version given as text', world({ version: '9' })],
    ['version 10', world({ version: 10 })],
    ['version 0', world({ version: 0 })],
    ['version 2.5', world({ version: 2.5 })],
    ['width 0', world({ width: 0 })],
    ['a width of 1e9', world({ width: 1e9 })],
    ['an infinite height', world({ height: Infinity })],
    ['strokes that are not a list', world({ strokes: {} })],
    ['a stroke of size 2 in version 6', world({ version: 6, strokes: [stroke({ size: 2 })] })],
    ['opacity in version 8', world({ version: 8, strokes: [stroke({ opacity: 0.5 })] })],
    ['opacity on a wind stroke', world({ strokes: [stroke({ material: 'gale', opacity: 0.5 })] })],
    ['a time that goes back by 1 ms', world({ strokes: [stroke({ points: [pt(1), pt(2, { time: 9 })] })] })],
    ['a coordinate of 1e12', world({ strokes: [stroke({ points: [pt(0, { x: 1e12 })] })] })],
    ['a distance past the limit', world({ strokes: [stroke({ points: [pt(0), pt(1, { distance: 1e7 })] })] })],
    ['a stroke of 20001 points', world({ strokes: [stroke({ points: Array.from({ length: 20001 }, (_, i) => pt(i)) })] })],
    ['a stroke without points', world({ strokes: [stroke({ points: [] })] })],
    ['a seed past 32 bits', world({ strokes: [stroke({ seed: 4294967296 })] })],
    ['a recipe of 2', world({ strokes: [stroke({ recipe: 2 })] })],
    ['an unknown material', world({ strokes: [stroke({ material: 'unicorn' })] })],
    ['a scenery erase in version 6', world({ version: 6, scenery: { sky: 'erase' } })],
    ['a legacy stroke erase in version 6', world({ version: 6, strokes: [stroke({ finish: 'erase' })] })],
    ['a scene surface erasure in version 6', world({ version: 6, surfaces: { sky: erased } })],
    ['surfaces given as a list', world({ surfaces: [] })],
    ['a surface with an empty key', world({ surfaces: { '': { colour: { base: 'colour-000000' } } } })],
    ['a bad surface', world({ surfaces: { sky: { colour: { base: 'rough' } } } })],
    ['a bad scene', world({ scene: { seed: 1.5, sky: { base: '#000000' }, items: [] } })],
  ])('%s', (_, value) => {
    expect(readWorld(value, 0)).toBeUndefined();
  });
});

describe('readWorld reads', () => {
  it('reads a version 1 file strokes as vines', () => {
    expect(readWorld(world({ version: 1, strokes: [stroke({ material: 'oak' })] }), 0)!.strokes[0]!.material).toBe('vine');
  });

  it('reads a size 2 stroke in version 8 and a scenery erase in version 7', () => {
    expect(readWorld(world({ version: 8, strokes: [stroke({ size: 2 })] }), 0)!.strokes[0]!.size).toBe(2);
    expect(readWorld(world({ version: 7, scenery: { sky: 'erase' } }), 0)!.frame.scenery.get('sky')).toBe('erase');
  });

  it.each([
    ['natural', undefined],
    ['unknown', undefined],
    ['noir', 'noir'],
  ])('reads the mood %s as %s', (mood, read) => {
    expect(readWorld(world({ mood }), 0)!.frame.mood).toBe(read);
  });

  it('reads an unknown world as blank', () => {
    expect(readWorld(world({ world: 'atlantis' }), 0)!.frame.world).toBe('blank');
  });

  it('drops bad scenery entries, the empty key among them, and keeps outside keys as plain data', () => {
    const value = JSON.parse(
      '{"version":7,"width":5,"height":5,"world":"island","strokes":[],' +
        `"scenery":{"":"gold","${'k'.repeat(65)}":"gold","hill":"shiny","__proto__":"gold","constructor":"rough"}}`,
    );
    const read = readWorld(value, 0)!;
    expect([...read.frame.scenery]).toEqual([
      ['__proto__', 'gold'],
      ['constructor', 'rough'],
    ]);
    expect(JSON.stringify(writeWorld({ frame: read.frame, strokes: [] }).scenery)).toBe('{"__proto__":"gold","constructor":"rough"}');
  });

  it('gives a colour stroke with only a texture the default colour base', () => {
    const read = readWorld(world({ strokes: [stroke({ material: 'colour', surface: { texture: { base: 'rough' } } })] }), 0)!;
    expect(read.strokes[0]!.surface).toEqual({ texture: { base: 'rough' }, colour: { base: 'colour-5d8fce' } });
  });

  it('drops a size and opacity of 1, so the next save keeps its version', () => {
    const body = readStroke(stroke({ size: 1, opacity: 1 }), 9, 0)!;
    expect('size' in body || 'opacity' in body).toBe(false);
    const doc = new WorldDocument();
    doc.restore(world({ version: 9, strokes: [stroke({ size: 1, opacity: 1 })] }), 0);
    expect(doc.export().version).toBe(2);
  });

  it('dates strokes as finished 2000 ms before reading and drops an unknown legacy finish', () => {
    const body = readStroke(stroke({ finish: 'shiny' }), 9, 10000)!;
    expect(body.startedAt).toBe(10000 - 10 - 2000);
    expect('finish' in body).toBe(false);
  });
});

describe('readStrokePoints', () => {
  it('continues from a floor and refuses what goes below it', () => {
    expect(readStrokePoints([pt(2)], { time: 20, distance: 8 })).toHaveLength(1);
    expect(readStrokePoints([pt(1)], { time: 20, distance: 0 })).toBeUndefined();
    expect(readStrokePoints([pt(2, { pressure: 1.1 })])).toBeUndefined();
    expect(readStrokePoints([{ ...pt(1), extra: 1 }])).toEqual([pt(1)]);
  });
});

describe('notes', () => {
  const gift = { from: 'anna', to: 'bob', sentAt: '2025-05-01T10:00:00Z', message: 'For you' };

  it('keeps valid notes, lower-cases the id and drops bad fields one by one', () => {
    const notes = readEnvelope({
      id: 'ABCDEF01-2345-4789-8ABC-DEF012345678',
      created: '2025-01-01T00:00:00.000Z',
      saved: 'yesterday',
      zone: 'Europe/Paris',
      worked: 3153600000001,
      preview: 'data:image/jpeg;base64,AAAA',
      gift: { ...gift, message: '   ' },
    });
    expect(notes).toEqual({
      id: 'abcdef01-2345-4789-8abc-def012345678',
      created: '2025-01-01T00:00:00.000Z',
      zone: 'Europe/Paris',
      preview: 'data:image/jpeg;base64,AAAA',
    });
    expect(readEnvelope({ worked: 12.6 })).toEqual({ worked: 13 });
    expect(readEnvelope('text')).toEqual({});
  });

  it.each([
    ['a sender with a space', { ...gift, from: 'an na' }],
    ['a message of 501 characters', { ...gift, message: 'x'.repeat(501) }],
    ['a date that does not parse', { ...gift, sentAt: 'soon' }],
  ])('refuses a gift with %s', (_, value) => {
    expect(readGiftInscription(value)).toBeUndefined();
  });

  it('keeps exactly the four gift fields', () => {
    expect(readGiftInscription({ ...gift, extra: 1 })).toEqual(gift);
  });
});

describe('round trips', () => {
  function richDocument(): WorldDocument {
    const doc = new WorldDocument(900, 500);
    paint(doc, 'colour', { colour: '#102030', style: 'glossy' });
    paint(doc, 'pine', { size: 1.5, opacity: 0.25 });
    doc.finish('gold', [2], ['__proto__']);
    doc.paintFinish('rough', [{ id: 1, points: [{ x: 0.1, y: 0.2, rx: 0.3, ry: 0.4 }] }], [{ id: 'hill', points: [{ x: 0, y: 0, rx: 1, ry: 1 }] }]);
    doc.erase([], [{ id: 'sky', points: [{ x: 0.5, y: 0.5, rx: 0.1, ry: 0.1 }] }]);
    doc.setMood('autumn');
    doc.setFrame({
      scene: { seed: 3, sky: { base: '#AABBCC', glows: [{ x: 0.5, y: 0.5, color: '255,200,010', alpha: 0.5, reach: 1.5 }] }, items: [{ t: 'group', x: 0.5, y: 0.5, items: [] }] },
    });
    doc.takeEnvelope({ gift: { from: 'anna', to: 'bob', sentAt: '2025-05-01T10:00:00Z', message: 'hi' } });
    return doc;
  }

  it('writes, reads and writes again byte for byte, and keeps the notes', () => {
    const doc = richDocument();
    const first = JSON.stringify(doc.stamp({ engine: '0.0.1-alpha-3', now: new Date('2025-06-01T00:00:00Z'), zone: 'Asia/Tokyo' }));
    const copy = new WorldDocument();
    copy.begin({ material: 'pine', x: 0, y: 0, pressure: 0.5, startedAt: 0, seed: 1 });
    copy.begin({ material: 'pine', x: 0, y: 0, pressure: 0.5, startedAt: 0, seed: 1 });
    copy.cancel();
    expect(copy.restore(JSON.parse(first), 5000)).toBe(true);
    const second = JSON.stringify(copy.stamp({ engine: '0.0.1-alpha-3', now: new Date('2025-06-01T00:00:00Z'), zone: 'Europe/Oslo' }));
    expect(second).toBe(first);
    expect(JSON.parse(first)).toMatchObject({ version: 9, zone: 'Asia/Tokyo', gift: { message: 'hi' }, mood: 'autumn' });
    expect(copy.strokes.map((s) => s.id)).toEqual([3, 4]);
  });

  it('lists contributors only when there are several, without local', () => {
    const doc = new WorldDocument();
    paint(doc, 'pine');
    doc.beginFor('zed', { material: 'koi', seed: 1, points: [pt(0)] }, 0);
    doc.endFor('zed');
    const stampNotes = { engine: 'e', now: new Date(0) };
    expect(doc.stamp(stampNotes).contributors).toBeUndefined();
    doc.beginFor('amy', { material: 'koi', seed: 1, points: [pt(0)] }, 0);
    doc.endFor('amy');
    expect(doc.stamp(stampNotes).contributors).toEqual(['amy', 'zed']);
  });

  it('keeps the world id and creation time across stamps, and writes held strokes after committed ones', () => {
    const doc = new WorldDocument();
    paint(doc, 'pine');
    doc.begin({ material: 'koi', x: 0, y: 0, pressure: 0.5, startedAt: 0, seed: 1 });
    doc.hold();
    doc.begin({ material: 'fox', x: 0, y: 0, pressure: 0.5, startedAt: 0, seed: 1 });
    const a = doc.stamp({ engine: 'e', now: new Date(1000) });
    const b = doc.stamp({ engine: 'e', now: new Date(2000) }, true);
    expect([a.id, a.created]).toEqual([b.id, b.created]);
    expect(b.saved).toBe(new Date(2000).toISOString());
    expect(a.strokes.map((s) => s.material)).toEqual(['pine', 'koi']);
    expect(b.strokes.map((s) => s.material)).toEqual(['pine', 'koi', 'fox']);
    expect(worldFileVersion({ frame: doc.frame(), strokes: [] })).toBe(2);
  });
});
