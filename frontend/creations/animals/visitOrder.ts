import { wrap } from './script';

/** The ping-pong order over n stops: 0 .. n - 1 and back without repeating the ends. */
export function pingPong(n: number): number[] {
  const order: number[] = [];
  for (let k = 0; k < n; k += 1) order.push(k);
  if (n > 2) for (let k = n - 2; k >= 1; k -= 1) order.push(k);
  return order;
}

/** A start entry drawn as `u` (0 to 1) times `span`, kept inside the order. */
export function startEntry(u: number, span: number, orderLength: number): number {
  const k = Math.floor(u * span);
  return orderLength > 0 ? ((k % orderLength) + orderLength) % orderLength : 0;
}

/** Where a visitor is: held at `stop` for `seconds`, or on the leg from `stop` to `next` at progress u. */
export interface Visit {
  held: boolean;
  stop: number;
  next: number;
  /** The entry of the order the visitor is at or leaving. */
  entry: number;
  u: number;
  seconds: number;
  /** The leg's duration, s. */
  leg: number;
}

export const newVisit = (): Visit => ({ held: true, stop: 0, next: 0, entry: 0, u: 0, seconds: 0, leg: 0 });

function put(into: Visit, held: boolean, stop: number, next: number, entry: number, u: number, seconds: number, leg: number): Visit {
  into.held = held;
  into.stop = stop;
  into.next = next;
  into.entry = entry;
  into.u = u;
  into.seconds = seconds;
  into.leg = leg;
  return into;
}

/** The visit order's cycle: every entry's dwell and the leg after it, s. */
export function visitCycle(order: readonly number[], dwell: (stop: number) => number, leg: (a: number, b: number) => number): number {
  let cycle = 0;
  for (let k = 0; k < order.length; k += 1) cycle += dwell(order[k]!) + leg(order[k]!, order[(k + 1) % order.length]!);
  return cycle;
}

/** Plays the order from entry `start` at `time` seconds. */
export function visitAt(
  order: readonly number[],
  dwell: (stop: number) => number,
  leg: (a: number, b: number) => number,
  start: number,
  time: number,
  into: Visit = newVisit(),
): Visit {
  const n = order.length;
  const cycle = visitCycle(order, dwell, leg);
  let local = cycle > 0 ? wrap(time, cycle) : 0;
  const first = n > 0 ? ((start % n) + n) % n : 0;
  for (let step = 0; step < n; step += 1) {
    const entry = (first + step) % n;
    const stop = order[entry]!;
    const next = order[(entry + 1) % n]!;
    const d = dwell(stop);
    if (local < d) return put(into, true, stop, next, entry, 0, local, 0);
    local -= d;
    const l = leg(stop, next);
    if (local < l) return put(into, false, stop, next, entry, l > 0 ? local / l : 1, local, l);
    local -= l;
  }
  const entry = (first + n - 1) % n;
  return put(into, true, order[entry] ?? 0, order[first] ?? 0, entry, 0, dwell(order[entry] ?? 0), 0);
}
