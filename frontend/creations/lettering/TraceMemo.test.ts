import { describe, expect, it } from 'vitest';
import type { Trace } from './InkStyle';
import { TraceMemo } from './TraceMemo';

const traceOf = (length: number): Trace => ({ dots: [], length });

describe('TraceMemo', () => {
  it('builds once per trace, name and tag, and again when the tag changes', () => {
    const memo = new TraceMemo();
    const a = traceOf(1);
    const b = traceOf(1);
    let builds = 0;
    const keep = (name: string, trace: Trace, tag: string) =>
      memo.keep(name, trace, tag, () => {
        builds += 1;
        return { builds };
      });
    const first = keep('n', a, '1');
    expect(keep('n', a, '1')).toBe(first);
    expect(builds).toBe(1);
    for (const [name, trace, tag] of [
      ['n', b, '1'],
      ['m', a, '1'],
      ['n', a, '2'],
    ] as const) {
      expect(keep(name, trace, tag)).not.toBe(first);
    }
    expect(builds).toBe(4);
  });

  it('keeps nothing for another owner', () => {
    const trace = traceOf(3);
    const one = new TraceMemo().keep('n', trace, '', () => ({}));
    const other = new TraceMemo().keep('n', trace, '', () => ({}));
    expect(other).not.toBe(one);
  });
});
