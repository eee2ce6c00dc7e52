import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { createLibraryCatalog, type LibraryCatalogStore } from '../library/LibraryCatalog';
import { installFakeShell } from '../testSupport/FakeShell';
import { MemoryFiles } from '../testSupport/MemoryFiles';
import type { GiftClient } from './GiftClient';
import { createGiftFiles, type GiftFiles } from './GiftFiles';
import { cleanOutgoing } from './gifts';

const vorn = '/home/painter/Vorn';
const worldsDir = `${vorn}/Worlds`;
const giftsDir = `${worldsDir}/Gifts`;
const outgoingDir = `${vorn}/Outgoing`;
const giftText = (from: string) =>
  JSON.stringify({ format: 'vorn-world', world: 'island', strokes: [], gift: { from, to: 'bo', sentAt: '2026-03-01T10:00:00.000Z', message: 'hi' } });

describe('GiftFiles in the desktop shell', () => {
  let remove: () => void;
  let disk: MemoryFiles;
  let catalog: LibraryCatalogStore;
  let files: GiftFiles;
  beforeEach(() => {
    const fake = installFakeShell();
    remove = fake.remove;
    disk = new MemoryFiles().install(fake.shell);
    catalog = createLibraryCatalog();
    files = createGiftFiles(catalog);
  });
  afterEach(() => remove());

  it('saves gifts into the gifts folder under a free name, or the world label numbered', async () => {
    disk.put(`${worldsDir}/Island 1.vorn`, '{}');
    expect(await files.saveGift('Bay', 'Island', giftText('ann'))).toBe('Bay');
    expect(await files.saveGift('Bay', 'Island', giftText('cy'))).toBe('Bay 1');
    expect(await files.saveGift(undefined, 'Island', giftText('dee'))).toBe('Island 2');
    expect(disk.namesIn(giftsDir).sort()).toEqual(['Bay 1.vorn', 'Bay.vorn', 'Island 2.vorn']);
    expect(disk.text(`${giftsDir}/Bay 1.vorn`)).toBe(giftText('cy'));
    const notes = await files.inscriptions();
    expect(notes?.map((n) => n.from).sort()).toEqual(['ann', 'cy', 'dee']);
  });

  it('deletes a gift that does not read back as written', async () => {
    const undo = disk.fail((command, path) => (command === 'read_text_file' && path.startsWith(giftsDir) ? 'unreadable' : undefined));
    expect(await files.saveGift('Bay', 'Island', giftText('ann'))).toBeUndefined();
    undo();
    expect(disk.namesIn(giftsDir)).toEqual([]);
  });

  it('moves a given world out to Outgoing, records it for its giver and removes it once delivered', async () => {
    disk.put(`${worldsDir}/Bay.vorn`, '{"strokes":[1]}');
    disk.put(`${outgoingDir}/Bay.vorn`, '{}');
    expect(await files.moveOut(`${worldsDir}/Bay.vorn`, 'gift-1', 'ann')).toBe(true);
    expect(disk.namesIn(worldsDir).filter((n) => n.endsWith('.vorn'))).toEqual([]);
    expect(disk.text(`${outgoingDir}/Bay 1.vorn`)).toBe('{"strokes":[1]}');
    expect(await files.outgoing('ANN')).toEqual([{ file: 'Bay 1.vorn', id: 'gift-1' }]);
    expect(await files.moveOut(`${worldsDir}/Gone.vorn`, 'gift-2', 'ann')).toBe(false);
    expect(await files.moveOut(`${outgoingDir}/Bay.vorn`, 'bad id!', 'ann')).toBe(false);
    expect(await files.removeOutgoing('Bay 1.vorn')).toBe(true);
    expect(disk.namesIn(outgoingDir)).toEqual(['Bay.vorn']);
    expect(await files.outgoing('ann')).toEqual([]);
  });
  it('records a world given before the server named the user, so the signed-in user clears it once delivered', async () => {
    disk.put(`${worldsDir}/Bay.vorn`, '{"strokes":[1]}');
    disk.put(`${worldsDir}/Cove.vorn`, '{"strokes":[1]}');
    expect(await files.moveOut(`${worldsDir}/Bay.vorn`, 'gift-1', undefined)).toBe(true);
    expect(await files.moveOut(`${worldsDir}/Cove.vorn`, 'gift-2', 'cy')).toBe(true);
    expect(await files.outgoing('ann')).toEqual([{ file: 'Bay.vorn', id: 'gift-1' }]);
    const client = { sent: async () => ({ ok: true, value: [{ id: 'gift-1', to: 'bo', sentAt: 'x', status: 'delivered' }] }) };
    expect(await cleanOutgoing(client as unknown as GiftClient, files, 'ann')).toBe(1);
    expect(disk.namesIn(outgoingDir)).toEqual(['Cove.vorn']);
    expect(await files.outgoing('ann')).toEqual([]);
    expect(await files.outgoing('cy')).toEqual([{ file: 'Cove.vorn', id: 'gift-2' }]);
  });
});

describe('GiftFiles outside the desktop shell', () => {
  it('answers every failure value at once', async () => {
    const files = createGiftFiles(createLibraryCatalog());
    expect(await files.readWorld('/x.vorn')).toBeUndefined();
    expect(await files.moveOut('/x.vorn', 'a', 'ann')).toBe(false);
    expect(await files.outgoing('ann')).toEqual([]);
    expect(await files.removeOutgoing('x.vorn')).toBe(false);
    expect(await files.inscriptions()).toBeUndefined();
    expect(await files.saveGift('Bay', 'Island', '{}')).toBeUndefined();
  });
});
