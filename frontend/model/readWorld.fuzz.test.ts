import { describe, expect, it } from 'vitest';
import { readScene } from './readScene';
import { readWorld } from './readWorld';
import { seededRandom } from './seededRandom';
import { writeWorld } from './writeWorld';

const scene = {
  seed: 11,
  sky: {
    base: '#223344',
    gradient: [
      [0, '#000000'],
      [1, '#FFFFFF'],
    ],
    glows: [{ x: 0.5, y: 0.2, color: '255,240,200', alpha: 0.6, reach: 1.2 }],
  },
  items: [
    {
      t: 'band',
      id: 'sea',
      y0: 0.6,
      y1: 1,
      stops: [
        [0, '#114466'],
        [1, '#002233', 0.8],
      ],
      a: 0.9,
    },
    { t: 'ridge', ref: 'hills', base: 0.55, amp: 0.05, rise: 0.1, dip: 0.02, tilt: -0.1, seed: 4, c: '#446644', a: 1, crest: '#88aa88' },
    { t: 'behaviour', id: 'snow', name: 'snowfall', options: { count: 40, speed: 1.5 } },
    {
      t: 'group',
      id: 'tree',
      x: 0.3,
      y: 0.5,
      s: 1.2,
      r: 0.1,
      items: [
        {
          k: 'poly',
          pts: [
            [0, 0],
            [4, 0],
            [2, -8],
          ],
          c: '#228822',
          a: 0.9,
        },
        {
          k: 'path',
          pts: [
            [0, 0],
            [1, 1],
            [2, 1],
            [3, 0],
          ],
          c: '#112211',
        },
        { k: 'ell', x: 0, y: 0, rx: 3, ry: 2, c: '#553311', r: 0.3 },
        {
          k: 'line',
          pts: [
            [0, 0],
            [5, 5],
            [9, 2],
          ],
          c: '#000000',
          w: 1.5,
          curve: true,
        },
        { k: 'ring', x: 1, y: 1, rx: 2, ry: 2, c: '#ffffff', w: 0.5, a: 0.4 },
        { k: 'glow', x: 0, y: -4, rx: 6, ry: 6, rgb: '255,255,200', a: 0.3 },
      ],
      lit: [{ k: 'ell', x: 0, y: 0, rx: 1, ry: 1, c: '#ffff00' }],
      wake: { kinds: ['plant', 'water'], reach: 30, base: 0.1, gain: 1.5, quiet: true },
      life: { sway: { amp: 0.1, rate: 1, wind: 0.5 }, twinkle: { rate: 2, phase: 0.3 } },
    },
    { t: 'light', id: 'lamp', x: 0.8, y: 0.4, rx: 10, ry: 8, rgb: '255,200,100', a: 0.7, pulse: 1, life: { orbit: { rx: 2, ry: 3, rate: 1, phase: 0.1, lean: 0.2 } } },
    {
      t: 'scatter',
      n: 40,
      seed: 8,
      x: [0, 1],
      y: [0.5, 0.7],
      ridge: 'hills',
      dy: 0.01,
      s: [0.5, 1],
      depth: true,
      flip: true,
      tone: 0.2,
      items: [
        {
          k: 'poly',
          pts: [
            [0, 0],
            [1, 0],
            [0, 1],
          ],
          c: '#335533',
        },
      ],
      life: { drift: { speed: 2, start: 5, at: 0.5, span: 100, margin: 10, air: false }, rise: { height: 3, rate: 0.5 }, wander: { rx: 1, ry: -1, rate: 1 }, spin: { rate: 0.5 } },
    },
  ],
  front: [{ t: 'group', id: 'front-rock', x: 0.1, y: 0.9, items: [] }],
};

const pt = (i: number) => ({ x: i * 4, y: i, time: i * 16, pressure: 0.5, speed: 0.3, distance: i * 4.1 });
const dabs = [
  { x: 0.2, y: 0.3, rx: 0.1, ry: 0.2 },
  { x: 0.6, y: 0.3, rx: 0.1, ry: 0.2 },
];
const world = {
  format: 'vorn',
  version: 9,
  width: 1280,
  height: 720,
  world: 'island',
  scene,
  strokes: [
    { material: 'pine', seed: 1, points: [pt(0), pt(1), pt(2)], size: 2, opacity: 0.5, finish: 'gold' },
    {
      material: 'colour',
      seed: 2,
      points: [pt(0), pt(1)],
      surface: { colour: { base: 'colour-abcdef-glossy', paint: [{ finish: 'colour-000000', points: dabs }] }, erasure: { paint: [{ finish: 'erase', points: dabs }] } },
    },
    { material: 'text-q', seed: 4294967295, points: [pt(0)] },
  ],
  scenery: { sky: 'silver', hill: 'colour-123456' },
  surfaces: { tree: { texture: { base: 'rough' }, material: { paint: [{ finish: 'gold', points: dabs }] } } },
  mood: 'autumn',
  id: '01234567-89ab-4cde-8f01-23456789abcd',
  created: '2025-01-01T00:00:00.000Z',
  zone: 'Europe/Rome',
  worked: 12345,
  gift: { from: 'anna', to: 'bob', sentAt: '2025-01-02T00:00:00Z', message: 'Hello' },
};

const hostile: unknown[] = [
  null,
  true,
  false,
  0,
  -1,
  1,
  0.5,
  2.5,
  1e12,
  -1e12,
  4294967296,
  1e308,
  '',
  'x',
  '__proto__',
  'constructor',
  'erase',
  'gold',
  'colour-ABCDEF',
  '#zzzzzz',
  '1,2,3',
  [],
  {},
  [0],
  [0, 0],
  { __proto__: null },
  'x'.repeat(70),
];

type Json = unknown;

// Paths to every node of a JSON tree.
function paths(value: Json, at: (string | number)[] = [], out: (string | number)[][] = []) {
  out.push(at);
  if (Array.isArray(value)) value.forEach((v, i) => paths(v, [...at, i], out));
  else if (value && typeof value === 'object') for (const k of Object.keys(value)) paths((value as Record<string, Json>)[k], [...at, k], out);
  return out;
}

function mutate(base: Json, random: () => number): Json {
  const copy = JSON.parse(JSON.stringify(base)) as Json;
  const all = paths(copy);
  const rounds = 1 + Math.floor(random() * 3);
  let root = copy;
  for (let r = 0; r < rounds; r++) {
    const path = all[Math.floor(random() * all.length)]!;
    if (path.length === 0) continue;
    let parent = root as Record<string | number, Json>;
    for (const key of path.slice(0, -1)) {
      parent = parent?.[key] as Record<string | number, Json>;
      if (!parent || typeof parent !== 'object') break;
    }
    if (!parent || typeof parent !== 'object') continue;
    const key = path[path.length - 1]!;
    const pick = random();
    const old = parent[key];
    if (pick < 0.45) parent[key] = hostile[Math.floor(random() * hostile.length)];
    else if (pick < 0.6) delete parent[key];
    else if (pick < 0.75 && typeof old === 'number') parent[key] = old + (random() - 0.5) * 4;
    else if (pick < 0.85 && Array.isArray(parent)) parent.splice(Number(key), 0, JSON.parse(JSON.stringify(old ?? null)));
    else if (pick < 0.95 && !Array.isArray(parent)) parent[['__proto__', 'constructor', 'toString', 'extra'][Math.floor(random() * 4)]!] = old;
    else root = JSON.parse(JSON.stringify(root).replace(/"time":\d+/, '"time":-1'));
  }
  return JSON.parse(JSON.stringify(root));
}

const write = (value: Json) => {
  const read = readWorld(value, 0);
  return read && JSON.stringify(writeWorld({ frame: read.frame, strokes: read.strokes }, undefined));
};

describe('readers under random mutation', () => {
  it('read the unmutated fixtures', () => {
    expect(readWorld(world, 0)).toBeDefined();
    expect(readScene(scene)).toBeDefined();
  });

  it('never throw on world files, and what they accept reads back unchanged', () => {
    const random = seededRandom(2024);
    let accepted = 0;
    for (let i = 0; i < 2000; i++) {
      const value = mutate(world, random);
      const once = write(value);
      if (once === undefined) continue;
      accepted++;
      expect(write(JSON.parse(once))).toBe(once);
    }
    expect(accepted).toBeGreaterThan(200);
  }, 60000);

  it('never throw on scenes, and what they accept reads back unchanged', () => {
    const random = seededRandom(77);
    let accepted = 0;
    for (let i = 0; i < 2000; i++) {
      const read = readScene(mutate(scene, random));
      if (!read) continue;
      accepted++;
      const text = JSON.stringify(read);
      expect(JSON.stringify(readScene(JSON.parse(text)))).toBe(text);
    }
    expect(accepted).toBeGreaterThan(200);
  }, 60000);
});
