import { afterEach, describe, expect, it } from 'vitest';
import { clock, isTimeZone } from './clock';

afterEach(() => clock.substitute(undefined));

describe('isTimeZone', () => {
  it.each([
    ['Europe/Berlin', true],
    ['UTC', true],
    ['America/Argentina/Buenos_Aires', true],
    ['Mars/Olympus', false],
    ['', false],
    ['../etc', false],
    ['A'.repeat(65), false],
    [42, false],
  ])('%s -> %s', (zone, ok) => {
    expect(isTimeZone(zone)).toBe(ok);
  });
});

describe('clock', () => {
  it('reads a substitute time source', () => {
    clock.substitute({ now: () => Date.UTC(2025, 0, 2, 3, 4, 5, 6), zone: 'Asia/Tokyo' });
    expect(clock.now()).toBe(Date.UTC(2025, 0, 2, 3, 4, 5, 6));
    expect(clock.utc()).toBe('2025-01-02T03:04:05.006Z');
    expect(clock.date().getTime()).toBe(clock.now());
    expect(clock.moment()).toEqual({ utc: '2025-01-02T03:04:05.006Z', zone: 'Asia/Tokyo' });
  });

  it.each(['Nowhere/Unknown', `Europe/${'x'.repeat(70)}`])('falls back to UTC for the zone %s', (zone) => {
    clock.substitute({ now: () => 0, zone });
    expect(clock.zone()).toBe('UTC');
  });

  it('reads the system zone without a substitute zone', () => {
    clock.substitute({ now: () => 0 });
    expect(isTimeZone(clock.zone())).toBe(true);
  });
});
