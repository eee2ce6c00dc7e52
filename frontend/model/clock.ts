const zonePattern = /^[A-Za-z][A-Za-z0-9_+-]*(\/[A-Za-z0-9_+-]+)*$/;

function platformKnowsZone(zone: string): boolean {
  try {
    new Intl.DateTimeFormat('en', { timeZone: zone });
    return true;
  } catch {
    return false;
  }
}

/** A text of at most 64 characters naming a zone that the platform's database knows. */
export function isTimeZone(value: unknown): value is string {
  return typeof value === 'string' && value.length <= 64 && zonePattern.test(value) && platformKnowsZone(value);
}

/** What a clock reads its time and zone from. */
export interface TimeSource {
  now(): number;
  /** the system zone when absent */
  zone?: string;
}

/** A date text in UTC with the zone it was read in. */
export interface ClockMoment {
  readonly utc: string;
  readonly zone: string;
}

/** Reads the time: file notes, library records, gifts and the work timer use one. */
export interface Clock {
  /** ms since the Unix epoch */
  now(): number;
  date(): Date;
  /** ISO 8601 in UTC with milliseconds and a trailing Z */
  utc(): string;
  /** IANA zone name; "UTC" when the source's or system's name is not one */
  zone(): string;
  moment(): ClockMoment;
}

function systemZone(): string | undefined {
  try {
    return Intl.DateTimeFormat().resolvedOptions().timeZone;
  } catch {
    return undefined;
  }
}

/** A clock reading `source`. */
export function makeClock(source: TimeSource): Clock {
  const made: Clock = {
    now: () => source.now(),
    date: () => new Date(made.now()),
    utc: () => made.date().toISOString(),
    zone: () => {
      const zone = source.zone ?? systemZone();
      return isTimeZone(zone) ? zone : 'UTC';
    },
    moment: () => ({ utc: made.utc(), zone: made.zone() }),
  };
  return made;
}

/** The application clock: the system time in the system zone. */
export const clock: Clock = makeClock({ now: () => Date.now() });
