// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { Autosave, RecoveryCheckpoint } from '../storage/Autosave';
import { WorldDocument } from '../model/WorldDocument';
import { interimCreations } from '../testSupport/interimCreations';

const fake = vi.hoisted(() => ({ pending: undefined as RecoveryCheckpoint | undefined, resolves: true, resolved: 0 }));

vi.mock('../storage/Autosave', () => ({
  createAutosave: (): Autosave => ({
    get pending() {
      return fake.pending;
    },
    start: async () => fake.pending,
    changed: () => undefined,
    flush: async () => undefined,
    retire: async () => true,
    resolve: async () => {
      fake.resolved += 1;
      return fake.resolves;
    },
    acknowledgeClose: () => undefined,
    reopened: () => undefined,
    stop: () => undefined,
  }),
}));

const { PaintingCanvas } = await import('./PaintingCanvas');

function checkpointWithRiver(): RecoveryCheckpoint {
  const doc = new WorldDocument(800, 600);
  doc.begin('river', 10, 10, 0.5, 0, 5);
  doc.append(60, 10, 0.5, 50);
  doc.end();
  return { version: 1, savedAt: 0, dirty: true, file: null, text: JSON.stringify({ format: 'vorn', ...doc.export() }) };
}

describe('recovering a painting', () => {
  beforeEach(() => {
    fake.resolves = true;
    fake.resolved = 0;
  });

  it('restores the world only once autosave has settled the checkpoint', async () => {
    fake.pending = checkpointWithRiver();
    const canvas = new PaintingCanvas(document.createElement('div'), interimCreations(), () => undefined);
    expect(await canvas.recoverPainting()).toBe(fake.pending);
    expect(canvas.engine.strokes.map((s) => s.material)).toEqual(['river']);
    expect(canvas.engine.dirty).toBe(true);
  });

  it('leaves the world alone and answers none when autosave cannot settle it', async () => {
    fake.pending = checkpointWithRiver();
    fake.resolves = false;
    const canvas = new PaintingCanvas(document.createElement('div'), interimCreations(), () => undefined);
    expect(await canvas.recoverPainting()).toBeUndefined();
    expect(canvas.engine.strokes).toEqual([]);
  });

  it('refuses a checkpoint whose text the document refuses, without settling it', async () => {
    fake.pending = { ...checkpointWithRiver(), text: '{"format":"vorn","strokes":"nope"}' };
    const canvas = new PaintingCanvas(document.createElement('div'), interimCreations(), () => undefined);
    expect(await canvas.recoverPainting()).toBeUndefined();
    expect(fake.resolved).toBe(0);
    expect(canvas.engine.strokes).toEqual([]);
  });

  it('answers none without a pending checkpoint', async () => {
    fake.pending = undefined;
    const canvas = new PaintingCanvas(document.createElement('div'), interimCreations(), () => undefined);
    expect(await canvas.recoverPainting()).toBeUndefined();
  });
});
