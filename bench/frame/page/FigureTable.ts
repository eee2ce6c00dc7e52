/** What a case hands back: one printed table. */
export interface FigureTable {
  readonly title: string;
  readonly notes?: readonly string[];
  readonly columns: readonly string[];
  /** numbers are printed with the digits of `digits` (per column, default 2) */
  readonly rows: readonly (readonly (string | number)[])[];
  readonly digits?: readonly number[];
  /** lines printed after the table */
  readonly summary?: readonly string[];
}

/** A case of the bench page: measures and answers its table. */
export interface FigureCase {
  figures(query: URLSearchParams): Promise<FigureTable>;
}

export const mean = (list: readonly number[]) => (list.length ? list.reduce((sum, t) => sum + t, 0) / list.length : 0);

export function quantile(list: readonly number[], q: number): number {
  const sorted = [...list].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] ?? 0;
}

/**
 * Runs `step` for up to `frames` frames, stopping early once `budgetMs` of
 * measured time went by (after at least `least` frames), so that a slow
 * engine or a large world keeps the run short.
 */
export function eachFrame(frames: number, budgetMs: number, step: (frame: number) => void, least = 3): number {
  const start = performance.now();
  let f = 0;
  for (; f < frames; f += 1) {
    if (f >= least && performance.now() - start > budgetMs) break;
    step(f);
  }
  return f;
}
