// Giving a library world, receiving waiting gifts, and clearing delivered copies out of Outgoing.

import { catalogIdPattern } from '../library/catalogRecords';
import { worldNameForSaving } from '../library/libraryNames';
import { isRecord } from '../model/isRecord';
import { isUserName } from '../model/localAuthor';
import { readEnvelope, readGiftInscription } from '../model/readEnvelope';
import type { GiftInscription } from '../model/WorldEnvelope';
import { cleanGiftMessage, defaultGiftMessage, giftSizeLimit, isDefaultGiftMessage, type GiftClient, type GiftProblem, type GiveBody } from './GiftClient';
import type { GiftFiles } from './GiftFiles';

export type GiveOutcome = { readonly ok: true; readonly id: string; readonly moved: boolean } | { readonly ok: false; readonly problem: GiftProblem };

export interface GiveRequest {
  readonly world: { readonly name: string; readonly native: string };
  readonly to: string;
  readonly message: string;
  /** the signed-in user's name; none while the server has not named the user yet */
  readonly self: string | undefined;
}

export interface NewGift {
  readonly id: string;
  readonly from: string;
}

/**
 * A received world past this is refused, UTF-8 bytes: the giving limit plus room for a
 * server that writes the same world a little longer (1 MiB).
 */
export const receivedGiftLimit = giftSizeLimit + 1024 * 1024;

const utf8Bytes = (text: string) => new TextEncoder().encode(text).length;
const sameUser = (a: string, b: string) => a.toLowerCase() === b.toLowerCase();
const refused = (problem: GiftProblem): GiveOutcome => ({ ok: false, problem });

function parseObject(text: string): Record<string, unknown> | undefined {
  try {
    const value: unknown = JSON.parse(text);
    return isRecord(value) ? value : undefined;
  } catch {
    return undefined;
  }
}

/**
 * Gives a library world to another user and moves it out of the library. The giver's own
 * name is only checked here when known: right after start the server may not have named
 * the user yet, and its answer then says whether the sign-in still holds.
 */
export async function giveWorld(client: GiftClient, files: GiftFiles, request: GiveRequest): Promise<GiveOutcome> {
  const to = request.to.trim();
  if (!isUserName(to)) return refused('unknown');
  if (request.self !== undefined && sameUser(request.self, to)) return refused('self');
  const text = await files.readWorld(request.world.native);
  const world = text === undefined ? undefined : parseObject(text);
  if (!world) return refused('failed');
  delete world.gift;
  if (!Array.isArray(world.strokes) || world.strokes.length === 0) return refused('empty');
  const worldText = JSON.stringify(world);
  if (utf8Bytes(worldText) > giftSizeLimit) return refused('big');
  const name = worldNameForSaving(request.world.name);
  const preview = readEnvelope(world).preview;
  const body: GiveBody = {
    to,
    message: cleanGiftMessage(request.message),
    world: worldText,
    ...(name === '' ? {} : { name }),
    ...(preview ? { preview } : {}),
  };
  const given = await client.give(body);
  if (!given.ok) return refused(given.problem);
  const moved = await files.moveOut(request.world.native, given.value, request.self);
  return { ok: true, id: given.value, moved };
}

const shownMessage = (message: string) => (message.trim() === '' ? defaultGiftMessage() : message);

/** Whether a note already in the library is this gift; a default message matches in any language. */
function isKnown(known: readonly GiftInscription[], from: string, sentAt: string, message: string): boolean {
  return known.some((note) => note.from === from && note.sentAt === sentAt && (message.trim() === '' ? isDefaultGiftMessage(note.message) : note.message === message));
}

/** The received world with its gift note, or none when it is not one this user can take. */
function inscribed(world: string, note: GiftInscription, waitingPreview: string): Record<string, unknown> | undefined {
  const value = parseObject(world);
  if (!value) return undefined;
  value.gift = note;
  if (!readEnvelope(value).preview) {
    const preview = readEnvelope({ preview: waitingPreview }).preview;
    if (preview) value.preview = preview;
  }
  return value;
}

/**
 * Downloads every waiting gift addressed to `self` into the library and reports it received.
 * Nothing is taken before the user is known, and a gift for someone else or past the size
 * limit is left alone.
 */
export async function receiveGifts(client: GiftClient, files: GiftFiles, worldLabel: (world: string) => string, self: string | undefined): Promise<NewGift[]> {
  if (self === undefined) return [];
  const waiting = await client.waiting();
  if (!waiting.ok) return [];
  const known = await files.inscriptions();
  if (!known) return [];
  const found: NewGift[] = [];
  for (const gift of waiting.value) {
    if (!catalogIdPattern.test(gift.id) || gift.size > receivedGiftLimit) continue;
    if (isKnown(known, gift.from, gift.sentAt, gift.message)) {
      await client.received(gift.id);
      continue;
    }
    const fetched = await client.fetch(gift.id);
    if (!fetched.ok || fetched.value.id !== gift.id) continue;
    const incoming = fetched.value;
    if (!sameUser(incoming.to, self) || utf8Bytes(incoming.world) > receivedGiftLimit) continue;
    const note = readGiftInscription({ from: incoming.from, to: incoming.to, sentAt: incoming.sentAt, message: shownMessage(incoming.message) });
    const world = note && inscribed(incoming.world, note, gift.preview);
    if (!note || !world) continue;
    const name = worldNameForSaving(incoming.name);
    const label = worldLabel(typeof world.world === 'string' ? world.world : '');
    const saved = await files.saveGift(name === '' ? undefined : name, label, JSON.stringify(world));
    if (saved === undefined) continue;
    found.push({ id: gift.id, from: incoming.from });
    known.push(note);
    await client.received(gift.id);
  }
  return found;
}

/** Deletes the user's Outgoing copies that the server reports delivered; answers how many. */
export async function cleanOutgoing(client: GiftClient, files: GiftFiles, user: string): Promise<number> {
  const records = await files.outgoing(user);
  if (records.length === 0) return 0;
  const sent = await client.sent();
  if (!sent.ok) return 0;
  const delivered = new Set(sent.value.filter((gift) => gift.status === 'delivered').map((gift) => gift.id));
  let cleaned = 0;
  for (const record of records) {
    if (delivered.has(record.id) && (await files.removeOutgoing(record.file))) cleaned += 1;
  }
  return cleaned;
}
