const zonePattern = /^[A-Za-z][A-Za-z0-9_+-]*(\/[A-Za-z0-9_+-]+)*$/;

/** Answers already found: building a formatter takes milliseconds, and a library of worlds holds few zones. */
const knownZones = new Map<string, boolean>();
const maxKnownZones = 512;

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
  if (typeof value !== 'string' || value.length > 64 || !zonePattern.test(value)) return false;
  let known = knownZones.get(value);
  if (known === undefined) {
    known = platformKnowsZone(value);
    if (knownZones.size < maxKnownZones) knownZones.set(value, known);
  }
  return known;
}

/** What the clock can be made to read instead of the system time. */
export interface TimeSource {
  now(): number;
  zone?: string;
}

/** A date text in UTC with the zone it was read in. */
export interface ClockMoment {
  readonly utc: string;
  readonly zone: string;
}

function systemZone(): string | undefined {
  try {
    return Intl.DateTimeFormat().resolvedOptions().timeZone;
  } catch {
    return undefined;
  }
}

let source: TimeSource | undefined;

/** The application clock: file notes, library records, gifts and the work timer read it. */
export const clock = {
  /** ms since the Unix epoch */
  now(): number {
    return source ? source.now() : Date.now();
  },
  date(): Date {
    return new Date(clock.now());
  },
  /** ISO 8601 in UTC with milliseconds and a trailing Z */
  utc(): string {
    return clock.date().toISOString();
  },
  /** IANA zone name; "UTC" when the source's or system's name is not one */
  zone(): string {
    const zone = source?.zone ?? systemZone();
    return isTimeZone(zone) ? zone : 'UTC';
  },
  moment(): ClockMoment {
    return { utc: clock.utc(), zone: clock.zone() };
  },
  /** Replaces the time source; nothing puts the system clock back. */
  substitute(next: TimeSource | undefined): void {
    source = next;
  },
};
