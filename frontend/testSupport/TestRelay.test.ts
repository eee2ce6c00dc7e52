import { describe, expect, it } from 'vitest';
import scenarios from '../model/testdata/relayScenarios.json';
import { clearVoteMs, relayToken, relayUsers, TestRelay, type RelayConnection } from './TestRelay';
import type { ClientMessage } from '../model/sessionMessage';
import { expandCase, type Json } from './expandCase';

interface Step {
  send?: string;
  expect?: string;
  message?: Json;
  quiet?: string[];
  close?: string;
  advance?: number;
}

/** Compares a received value with an expected one, binding `$name`s; returns where they differ. */
function differs(expected: Json, actual: unknown, bound: Map<string, Json>, path = ''): string | undefined {
  if (expected === '$*') return undefined;
  if (typeof expected === 'string' && expected.startsWith('$~')) {
    const words = expected.slice(2).toLowerCase();
    return typeof actual === 'string' && actual.toLowerCase().includes(words) ? undefined : `${path}: ${String(actual)}`;
  }
  if (typeof expected === 'string' && /^\$[A-Za-z0-9-]+$/.test(expected)) {
    if (!bound.has(expected)) {
      bound.set(expected, actual as Json);
      return undefined;
    }
    expected = bound.get(expected)!;
  }
  if (Array.isArray(expected)) {
    if (!Array.isArray(actual) || actual.length !== expected.length) return `${path}: list length`;
    for (let i = 0; i < expected.length; i += 1) {
      const d = differs(expected[i]!, actual[i], bound, `${path}[${i}]`);
      if (d) return d;
    }
    return undefined;
  }
  if (expected !== null && typeof expected === 'object') {
    if (actual === null || typeof actual !== 'object' || Array.isArray(actual)) return `${path}: not a record`;
    const keys = Object.keys(expected);
    const extra = Object.keys(actual).filter((k) => !keys.includes(k));
    if (extra.length > 0) return `${path}: unexpected ${extra.join(', ')}`;
    for (const key of keys) {
      const d = differs(expected[key]!, (actual as Record<string, unknown>)[key], bound, `${path}.${key}`);
      if (d) return d;
    }
    return undefined;
  }
  return Object.is(expected, actual) ? undefined : `${path}: ${JSON.stringify(actual)} is not ${JSON.stringify(expected)}`;
}

describe('relay scenarios', () => {
  it('agree with the relay on users, vote time and capacity', () => {
    expect(scenarios.users).toEqual([...relayUsers]);
    expect(scenarios.clearVoteMs).toBe(clearVoteMs);
  });

  for (const scenario of scenarios.scenarios) {
    it(scenario.name, () => {
      const relay = new TestRelay({ capacity: scenarios.capacity });
      const clients = new Map<string, RelayConnection>();
      const read = new Map<string, number>();
      const bound = new Map<string, Json>();
      for (const [name, user] of Object.entries(scenario.clients as unknown as Record<string, string | null>)) {
        const connection = relay.connect();
        clients.set(name, connection);
        if (user) {
          connection.send({ type: 'hello', token: relayToken(user) });
          relay.flush();
          expect(connection.received.at(-1)).toEqual({ type: 'signed-in', user });
        }
        read.set(name, connection.received.length);
      }
      const client = (name: string): RelayConnection => {
        const c = clients.get(name);
        if (!c) throw new Error(`No client ${name}`);
        return c;
      };
      (scenario.steps as Step[]).forEach((step, index) => {
        const where = `step ${index + 1}`;
        if (step.send !== undefined) {
          client(step.send).send(expandCase(step.message!, bound) as unknown as ClientMessage);
          relay.flush();
        } else if (step.expect !== undefined) {
          const c = client(step.expect);
          const at = read.get(step.expect)!;
          expect(c.received.length, `${where}: nothing received`).toBeGreaterThan(at);
          read.set(step.expect, at + 1);
          const d = differs(expandCase(step.message!), c.received[at], bound);
          expect(d, `${where}: ${JSON.stringify(c.received[at])}`).toBeUndefined();
        } else if (step.quiet) {
          for (const name of step.quiet) {
            expect(client(name).received.slice(read.get(name)), `${where}: ${name} is not quiet`).toEqual([]);
          }
        } else if (step.close !== undefined) {
          client(step.close).close();
          relay.flush();
        } else if (step.advance !== undefined) {
          relay.advance(step.advance);
          relay.flush();
        } else {
          throw new Error(`${where}: unknown step`);
        }
      });
    });
  }
});
