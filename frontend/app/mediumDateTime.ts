/** A time as medium date and short time, in the given locale (the system's when left out) and time zone. */
export function mediumDateTime(at: number, locale?: string, timeZone?: string): string {
  try {
    return new Intl.DateTimeFormat(locale, { dateStyle: 'medium', timeStyle: 'short', timeZone }).format(new Date(at));
  } catch {
    return new Date(at).toLocaleString();
  }
}
