// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { materialIds } from '../model/materialIds';
import { composeCreations, viewTables } from './composeCreations';

describe('composing the creation families', () => {
  it('serves every material and reports the ones without a view once', () => {
    const reports: string[] = [];
    const creations = composeCreations((text) => reports.push(text));
    expect(Object.keys(creations.registry).sort()).toEqual([...materialIds].sort());
    const served = new Set(viewTables.flatMap((table) => Object.keys(table)));
    const without = materialIds.filter((id) => !served.has(id));
    expect(without.length).toBeGreaterThan(0);
    expect(reports).toHaveLength(1);
    const listed = reports[0]!.slice(reports[0]!.indexOf(':') + 1).split(',').map((id) => id.trim());
    expect(listed).toEqual(expect.arrayContaining(without));
    expect(listed).toHaveLength(without.length);
  });

  it('refuses a family table that serves a material twice', () => {
    expect(() => composeCreations(() => undefined, [...viewTables, ...viewTables])).toThrow(/Two view tables serve/);
  });
});
