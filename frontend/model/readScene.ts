import type { Life, Scene, SceneGlow, SceneItem, ScenePoint, SceneRange, SceneShape, Sky, Wake } from './Scene';
import { sceneBehaviourNames, wakeKindNames, type SceneBehaviourName, type WakeKind } from './sceneBehaviourNames';

/** The most group, light and behaviour items plus scatter copies in one scene. */
export const maxSceneWeight = 1800;

const maxItems = 400;
const maxPoints = 128;
const colourPattern = /^#[0-9a-fA-F]{6}$/;
const lightPattern = /^(\d{1,3}),(\d{1,3}),(\d{1,3})$/;
const optionKeyPattern = /^[a-z][A-Za-z0-9]{0,23}$/;
const behaviourNames: ReadonlySet<string> = new Set(sceneBehaviourNames);
const wakeKinds: ReadonlySet<string> = new Set(wakeKindNames);

class Refused extends Error {}

function refuse(): never {
  throw new Refused();
}

type Raw = Record<string, unknown>;

function record(v: unknown): Raw {
  if (typeof v !== 'object' || v === null || Array.isArray(v)) refuse();
  return v as Raw;
}

function list(v: unknown, min: number, max: number): unknown[] {
  if (!Array.isArray(v) || v.length < min || v.length > max) refuse();
  return v;
}

function num(v: unknown, low = -1000, high = 1000): number {
  if (typeof v !== 'number' || !Number.isFinite(v) || v < low || v > high) refuse();
  return v;
}

function text(v: unknown, min = 1, max = 64): string {
  if (typeof v !== 'string' || v.length < min || v.length > max) refuse();
  return v;
}

function colour(v: unknown): string {
  if (typeof v !== 'string' || !colourPattern.test(v)) refuse();
  return v;
}

function light(v: unknown): string {
  const m = typeof v === 'string' ? lightPattern.exec(v) : null;
  if (!m || m.slice(1).some((d) => Number(d) > 255)) refuse();
  return v as string;
}

function flag(v: unknown): boolean {
  if (typeof v !== 'boolean') refuse();
  return v;
}

/** The optional key, read when present. */
function opt<T>(raw: Raw, key: string, read: (v: unknown) => T): { [k: string]: T } {
  return raw[key] === undefined ? {} : { [key]: read(raw[key]) };
}

/** A boolean kept only when it has the given value. */
function kept<V extends boolean>(raw: Raw, key: string, value: V): { [k: string]: V } {
  return raw[key] !== undefined && flag(raw[key]) === value ? { [key]: value } : {};
}

function point(v: unknown): ScenePoint {
  const p = list(v, 2, 2);
  return [num(p[0]), num(p[1])];
}

function points(v: unknown, min: number): ScenePoint[] {
  return list(v, min, maxPoints).map(point);
}

function range(v: unknown, low = -1000, high = 1000): SceneRange {
  const r = list(v, 2, 2);
  return [num(r[0], low, high), num(r[1], low, high)];
}

function shape(v: unknown): SceneShape {
  const raw = record(v);
  const a = opt(raw, 'a', (x) => num(x, 0, 1));
  switch (raw.k) {
    case 'poly':
      return { k: 'poly', pts: points(raw.pts, 3), c: colour(raw.c), ...a };
    case 'path': {
      const pts = points(raw.pts, 4);
      if ((pts.length - 1) % 3 !== 0) refuse();
      return { k: 'path', pts, c: colour(raw.c), ...a };
    }
    case 'ell':
      return { k: 'ell', ...ellipse(raw), c: colour(raw.c), ...a, ...opt(raw, 'r', (x) => num(x, -7, 7)) };
    case 'line':
      return { k: 'line', pts: points(raw.pts, 2), c: colour(raw.c), w: num(raw.w, 0, 100), ...a, ...kept(raw, 'curve', true) };
    case 'ring':
      return { k: 'ring', ...ellipse(raw), c: colour(raw.c), w: num(raw.w, 0, 100), ...a };
    case 'glow':
      return { k: 'glow', ...ellipse(raw), rgb: light(raw.rgb), ...a };
    default:
      return refuse();
  }
}

function ellipse(raw: Raw) {
  return { x: num(raw.x), y: num(raw.y), rx: num(raw.rx, 0, 1000), ry: num(raw.ry, 0, 1000) };
}

function shapes(v: unknown): SceneShape[] {
  return list(v, 0, maxItems).map(shape);
}

function wake(v: unknown): Wake {
  const raw = record(v);
  const kinds = list(raw.kinds, 1, 5).map((k) => {
    if (typeof k !== 'string' || !wakeKinds.has(k)) refuse();
    return k as WakeKind;
  });
  return {
    kinds: [...new Set(kinds)],
    reach: num(raw.reach, 1, 1000),
    base: num(raw.base, 0, 1),
    gain: num(raw.gain, 0, 4),
    ...kept(raw, 'quiet', true),
  };
}

const motions: Record<string, (raw: Raw) => object> = {
  sway: (m) => ({ amp: num(m.amp, 0, 1), rate: num(m.rate, 0, 20), ...opt(m, 'wind', (x) => num(x, 0, 4)) }),
  twinkle: (m) => ({ rate: num(m.rate, 0, 20), ...phase(m) }),
  drift: (m) => ({
    speed: num(m.speed, -100, 100),
    ...opt(m, 'start', (x) => num(x, 0, 1000)),
    ...opt(m, 'at', (x) => num(x, 0, 1)),
    ...opt(m, 'span', (x) => num(x, 1, 1000)),
    ...opt(m, 'margin', (x) => num(x, 0, 1000)),
    ...kept(m, 'air', false),
  }),
  rise: (m) => ({ height: num(m.height, 0, 500), rate: num(m.rate, 0, 1), ...phase(m) }),
  wander: (m) => ({ rx: num(m.rx, -500, 500), ry: num(m.ry, -500, 500), rate: num(m.rate, 0, 5), ...phase(m) }),
  orbit: (m) => ({
    rx: num(m.rx, 0, 1000),
    ry: num(m.ry, 0, 1000),
    rate: num(m.rate, -5, 5),
    ...phase(m),
    ...opt(m, 'lean', (x) => num(x, 0, 1)),
  }),
  spin: (m) => ({ rate: num(m.rate, -5, 5) }),
};

function phase(m: Raw) {
  return opt(m, 'phase', (x) => num(x, 0, 1));
}

function life(v: unknown): Life {
  const raw = record(v);
  const out: Record<string, object> = {};
  for (const [key, read] of Object.entries(motions)) {
    if (raw[key] !== undefined) out[key] = read(record(raw[key]));
  }
  return out as Life;
}

function options(v: unknown): Readonly<Record<string, number>> {
  const raw = record(v);
  const entries = Object.entries(raw);
  if (entries.length > 16) refuse();
  // Keys are outside text: a null-prototype record keeps "__proto__" plain data.
  const out = Object.create(null) as Record<string, number>;
  for (const [key, value] of entries) {
    if (!optionKeyPattern.test(key)) refuse();
    out[key] = num(value, -1000000000, 1000000000);
  }
  return out;
}

function band(raw: Raw) {
  const stops = list(raw.stops, 1, 16).map((v) => {
    const s = list(v, 2, 3);
    const at = num(s[0], 0, 1);
    const c = colour(s[1]);
    return s.length === 3 ? ([at, c, num(s[2], 0, 1)] as const) : ([at, c] as const);
  });
  return { y0: num(raw.y0), y1: num(raw.y1), stops, ...opt(raw, 'a', (x) => num(x, 0, 1)) };
}

function ridge(raw: Raw) {
  return {
    ...opt(raw, 'ref', (x) => text(x)),
    base: num(raw.base),
    amp: num(raw.amp, 0, 1),
    rise: num(raw.rise, -2, 2),
    ...opt(raw, 'dip', (x) => num(x, -2, 2)),
    ...opt(raw, 'tilt', (x) => num(x, -2, 2)),
    seed: num(raw.seed, 0, 4294967295),
    c: colour(raw.c),
    ...opt(raw, 'a', (x) => num(x, 0, 1)),
    ...opt(raw, 'crest', colour),
  };
}

function behaviour(raw: Raw) {
  if (typeof raw.name !== 'string' || !behaviourNames.has(raw.name)) refuse();
  const name = raw.name as SceneBehaviourName;
  const read = opt(raw, 'options', options);
  return { name, ...read };
}

function lively(raw: Raw) {
  return { ...opt(raw, 'wake', wake), ...opt(raw, 'life', life) };
}

function group(raw: Raw) {
  return {
    x: num(raw.x),
    y: num(raw.y),
    ...opt(raw, 's', (x) => num(x, 0, 100)),
    ...opt(raw, 'r', (x) => num(x, -7, 7)),
    items: shapes(raw.items),
    ...opt(raw, 'lit', shapes),
    ...lively(raw),
  };
}

function lightItem(raw: Raw) {
  return {
    x: num(raw.x),
    y: num(raw.y),
    rx: num(raw.rx, 0, 1000),
    ry: num(raw.ry, 0, 1000),
    rgb: light(raw.rgb),
    a: num(raw.a, 0, 1),
    ...opt(raw, 'pulse', (x) => num(x, 0, 10)),
    ...lively(raw),
  };
}

function scatter(raw: Raw) {
  const n = num(raw.n, 1, 600);
  if (!Number.isInteger(n)) refuse();
  return {
    n,
    seed: num(raw.seed, 0, 4294967295),
    x: range(raw.x),
    y: range(raw.y),
    ...opt(raw, 'ridge', (x) => text(x)),
    ...opt(raw, 'dy', (x) => num(x, -2, 2)),
    s: range(raw.s, 0, 100),
    ...kept(raw, 'depth', true),
    ...kept(raw, 'flip', true),
    ...opt(raw, 'tone', (x) => num(x, 0, 1)),
    items: shapes(raw.items),
    ...opt(raw, 'lit', shapes),
    ...lively(raw),
  };
}

const kinds: Record<string, (raw: Raw) => object> = { band, ridge, behaviour, group, light: lightItem, scatter };

/** The weight of a checked item: 1 for groups, lights and behaviours, a scatter's copy count. */
function weightOf(item: SceneItem): number {
  switch (item.t) {
    case 'band':
    case 'ridge':
      return 0;
    case 'behaviour':
    case 'group':
    case 'light':
      return 1;
    case 'scatter':
      return item.n;
  }
}

function item(v: unknown): SceneItem {
  const raw = record(v);
  const read = typeof raw.t === 'string' && Object.hasOwn(kinds, raw.t) ? kinds[raw.t]! : refuse();
  const id = opt(raw, 'id', (x) => text(x));
  const body = read(raw);
  if (raw.t === 'band' || raw.t === 'ridge' || raw.t === 'behaviour') lively(raw);
  return { t: raw.t, ...id, ...body } as SceneItem;
}

function glow(v: unknown): SceneGlow {
  const raw = record(v);
  return {
    x: num(raw.x, -2, 3),
    y: num(raw.y, -2, 3),
    color: light(raw.color),
    alpha: num(raw.alpha, 0, 1),
    reach: num(raw.reach, 0, 2),
  };
}

function sky(v: unknown): Sky {
  const raw = record(v);
  return {
    base: colour(raw.base),
    ...opt(raw, 'gradient', (g) =>
      list(g, 0, 16).map((e) => {
        const stop = list(e, 2, Infinity);
        return [num(stop[0], 0, 1), colour(stop[1])] as const;
      }),
    ),
    ...opt(raw, 'glows', (g) => list(g, 0, 8).map(glow)),
  };
}

function read(value: unknown): Scene {
  const raw = record(value);
  const seed = num(raw.seed, 0, 4294967295);
  if (!Number.isInteger(seed)) refuse();
  const base = sky(raw.sky);
  let weight = 0;
  const layer = (v: unknown) =>
    list(v, 0, maxItems).map((entry) => {
      const checked = item(entry);
      weight += weightOf(checked);
      if (weight > maxSceneWeight) refuse();
      return checked;
    });
  const items = layer(raw.items);
  const front = raw.front === undefined ? [] : layer(raw.front);

  const ids = new Set<string>();
  const refs = new Set<string>();
  for (const entry of [...items, ...front]) {
    if (entry.id !== undefined) {
      if (ids.has(entry.id)) refuse();
      ids.add(entry.id);
    }
    if (entry.t === 'scatter' && entry.ridge !== undefined && !refs.has(entry.ridge)) refuse();
    if (entry.t === 'ridge' && entry.ref !== undefined) refs.add(entry.ref);
  }
  return { seed, sky: base, items, ...(front.length > 0 ? { front } : {}) };
}

/**
 * The cleaned copy of a scene from outside, or undefined. Nothing is repaired
 * or clamped: any bad part, or a scene past its weight,
 * refuses the whole scene.
 */
export function readScene(value: unknown): Scene | undefined {
  try {
    return read(value);
  } catch (error) {
    if (error instanceof Refused || error instanceof RangeError) return undefined;
    throw error;
  }
}
