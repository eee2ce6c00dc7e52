import { describe, expect, it } from 'vitest';
import { clock, isTimeZone, makeClock } from './clock';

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
  it('reads its time source', () => {
    const tokyo = makeClock({ now: () => Date.UTC(2025, 0, 2, 3, 4, 5, 6), zone: 'Asia/Tokyo' });
    expect(tokyo.now()).toBe(Date.UTC(2025, 0, 2, 3, 4, 5, 6));
    expect(tokyo.utc()).toBe('2025-01-02T03:04:05.006Z');
    expect(tokyo.date().getTime()).toBe(tokyo.now());
    expect(tokyo.moment()).toEqual({ utc: '2025-01-02T03:04:05.006Z', zone: 'Asia/Tokyo' });
  });

  it('leaves other clocks on their own sources', () => {
    const early = makeClock({ now: () => 0, zone: 'Asia/Tokyo' });
    const late = makeClock({ now: () => 1000, zone: 'Europe/Berlin' });
    expect([early.now(), early.zone(), late.now(), late.zone()]).toEqual([0, 'Asia/Tokyo', 1000, 'Europe/Berlin']);
    expect(Math.abs(clock.now() - Date.now())).toBeLessThan(60_000);
  });

  it.each(['Nowhere/Unknown', `Europe/${'x'.repeat(70)}`])('falls back to UTC for the zone %s', (zone) => {
    expect(makeClock({ now: () => 0, zone }).zone()).toBe('UTC');
  });

  it('reads the system zone without a zone of its own', () => {
    expect(isTimeZone(makeClock({ now: () => 0 }).zone())).toBe(true);
    expect(isTimeZone(clock.zone())).toBe(true);
  });
});
