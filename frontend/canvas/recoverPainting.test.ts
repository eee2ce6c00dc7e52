import { beforeEach, describe, expect, it } from 'vitest';
import { TogetherSession } from '../model/TogetherSession';
import { WorldDocument } from '../model/WorldDocument';
import type { Autosave, RecoveryCheckpoint } from '../storage/Autosave';
import { DocumentSession, type SessionHost } from './DocumentSession';

const fake = { pending: undefined as RecoveryCheckpoint | undefined, resolves: true, resolved: 0 };

const autosave = (): Autosave => ({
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
});

function session() {
  const document = new WorldDocument(800, 600);
  const host: SessionHost = {
    endPress: () => undefined,
    afterHistory: () => undefined,
    report: () => undefined,
    capture: async () => undefined,
    ready: true,
    destroyed: false,
  };
  const sound = { arrive: () => undefined, saved: () => undefined };
  return { document, session: new DocumentSession(document, new TogetherSession(document, { send: () => false }), sound, autosave, undefined, host) };
}

function checkpointWithRiver(): RecoveryCheckpoint {
  const doc = new WorldDocument(800, 600);
  doc.begin({ material: 'river', x: 10, y: 10, pressure: 0.5, startedAt: 0, seed: 5 });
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
    const { document, session: s } = session();
    expect(await s.recoverPainting()).toBe(fake.pending);
    expect(document.strokes.map((stroke) => stroke.material)).toEqual(['river']);
    expect(document.dirty).toBe(true);
  });

  it('leaves the world alone and answers none when autosave cannot settle it', async () => {
    fake.pending = checkpointWithRiver();
    fake.resolves = false;
    const { document, session: s } = session();
    expect(await s.recoverPainting()).toBeUndefined();
    expect(document.strokes).toEqual([]);
  });

  it('refuses a checkpoint whose text the document refuses, without settling it', async () => {
    fake.pending = { ...checkpointWithRiver(), text: '{"format":"vorn","strokes":"nope"}' };
    const { document, session: s } = session();
    expect(await s.recoverPainting()).toBeUndefined();
    expect(fake.resolved).toBe(0);
    expect(document.strokes).toEqual([]);
  });

  it('answers none without a pending checkpoint', async () => {
    fake.pending = undefined;
    const { session: s } = session();
    expect(await s.recoverPainting()).toBeUndefined();
  });
});
