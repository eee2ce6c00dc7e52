/**
 * Values worked out from a trace, kept for as long as the trace lives by the
 * view that paints it: an ink asks again each frame and gets the kept value
 * until the trace's `tag` (what the value depends on besides the trace) changes.
 * Each `name` is used by one function, which always keeps one type under it.
 * Keyed by any object (a `Trace`), so the ink types need not be imported here.
 */
export class TraceMemo {
  private readonly kept = new Map<string, WeakMap<object, { readonly tag: string; readonly value: unknown }>>();

  keep<V>(name: string, trace: object, tag: string, build: () => V): V {
    let byTrace = this.kept.get(name);
    if (!byTrace) {
      byTrace = new WeakMap();
      this.kept.set(name, byTrace);
    }
    const known = byTrace.get(trace);
    if (known && known.tag === tag) return known.value as V;
    const value = build();
    byTrace.set(trace, { tag, value });
    return value;
  }
}
