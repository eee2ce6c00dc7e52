// The gift protocol: give, list waiting, fetch, report received, list sent.

import { simplifiedChineseTexts, translate } from '../i18n';
import { isRecord } from '../model/isRecord';
import { serverBase } from './serverBase';
import { errorCodeOf, errorTextOf, jsonHeaders, jsonOf, timedFetch, type FetchLike } from './timedFetch';

export type GiftProblem = 'signin' | 'offline' | 'failed' | 'unknown' | 'self' | 'waiting' | 'big' | 'limit' | 'empty';

export type GiftResult<T> = { readonly ok: true; readonly value: T } | { readonly ok: false; readonly problem: GiftProblem };

/** What a given world is sent as. */
export interface GiveBody {
  readonly to: string;
  readonly message: string;
  readonly world: string;
  readonly name?: string;
  readonly preview?: string;
}

export interface WaitingGift {
  readonly id: string;
  readonly from: string;
  readonly message: string;
  readonly name: string;
  readonly sentAt: string;
  readonly preview: string;
  /** bytes; 0 when the server gave no number */
  readonly size: number;
}

export interface IncomingGift {
  readonly id: string;
  readonly from: string;
  readonly to: string;
  readonly message: string;
  readonly name: string;
  readonly sentAt: string;
  /** the world file's JSON text */
  readonly world: string;
}

export interface SentGift {
  readonly id: string;
  readonly to: string;
  readonly sentAt: string;
  readonly status: 'waiting' | 'delivered';
}

/** A given world's size limit, UTF-8 bytes (8 MiB). */
export const giftSizeLimit = 8388608;
const maxMessageChars = 500;
const defaultMessageText = 'A world for you.';

/** Time-outs, ms: uploads and downloads of a whole world get longer. */
const transferTimeoutMs = 60000;
const listTimeoutMs = 20000;

/** The default gift message in the current language. */
export function defaultGiftMessage(): string {
  return translate(defaultMessageText);
}

/** The default message in every language, so a note written under another language is still known. */
export function isDefaultGiftMessage(text: string): boolean {
  return text === defaultMessageText || text === simplifiedChineseTexts[defaultMessageText] || text === defaultGiftMessage();
}

/** Trimmed, cut to 500 characters, trimmed again; blank becomes the default message. */
export function cleanGiftMessage(text: string): string {
  const cleaned = text.trim().slice(0, maxMessageChars).trim();
  return cleaned === '' ? defaultGiftMessage() : cleaned;
}

const texts = (value: Record<string, unknown>, keys: readonly string[]) => keys.every((key) => typeof value[key] === 'string');

function readWaiting(value: unknown): WaitingGift[] | undefined {
  if (!Array.isArray(value)) return undefined;
  return value.flatMap((row: unknown) => {
    if (!isRecord(row) || !texts(row, ['id', 'from', 'message', 'name', 'sentAt', 'preview'])) return [];
    const { id, from, message, name, sentAt, preview, size } = row as unknown as Omit<WaitingGift, 'size'> & { size?: unknown };
    return [{ id, from, message, name, sentAt, preview, size: typeof size === 'number' && Number.isFinite(size) ? size : 0 }];
  });
}

function readIncoming(value: unknown): IncomingGift | undefined {
  if (!isRecord(value) || !texts(value, ['id', 'from', 'to', 'message', 'name', 'sentAt', 'world'])) return undefined;
  const { id, from, to, message, name, sentAt, world } = value as unknown as IncomingGift;
  return { id, from, to, message, name, sentAt, world };
}

function readSent(value: unknown): SentGift[] | undefined {
  if (!Array.isArray(value)) return undefined;
  return value.flatMap((row: unknown) => {
    if (!isRecord(row) || !texts(row, ['id', 'to', 'sentAt'])) return [];
    const { id, to, sentAt, status } = row as unknown as Omit<SentGift, 'status'> & { status?: unknown };
    return status === 'waiting' || status === 'delivered' ? [{ id, to, sentAt, status }] : [];
  });
}

function readGivenId(value: unknown): string | undefined {
  return isRecord(value) && typeof value.id === 'string' && value.id !== '' ? value.id : undefined;
}

function readDelivered(value: unknown): null | undefined {
  return isRecord(value) && value.status === 'delivered' ? null : undefined;
}

type Operation = 'give' | 'other';

/** The server's reason for a refusal: its code, and its text for an older server that sends no code. */
export interface Refusal {
  readonly code?: string | undefined;
  readonly text?: string | undefined;
}

/** Whether the server refused a gift to the giver: by its code, or by its text when it sent none. */
function isGiftToSelf(refusal: Refusal): boolean {
  if (refusal.code !== undefined) return refusal.code === 'gift-to-self';
  return (refusal.text ?? '').toLowerCase().includes('yourself');
}

/** The problem of a refused request. */
export function problemOfStatus(status: number, refusal: Refusal, operation: Operation): GiftProblem {
  const giving = operation === 'give';
  switch (status) {
    case 401:
      return 'signin';
    case 404:
      return giving ? 'unknown' : 'failed';
    case 409:
      return 'waiting';
    case 413:
      return 'big';
    case 429:
      return 'limit';
    case 400:
      return giving && isGiftToSelf(refusal) ? 'self' : 'failed';
    default:
      return 'failed';
  }
}

export class GiftClient {
  private readonly address: string;

  constructor(
    base: string = serverBase,
    private readonly token: () => string | undefined,
    private readonly fetcher: FetchLike = (input, init) => fetch(input, init),
  ) {
    this.address = `${base}/vorn/gifts`;
  }

  give(body: GiveBody): Promise<GiftResult<string>> {
    return this.request('POST', '', transferTimeoutMs, readGivenId, 'give', body);
  }

  waiting(): Promise<GiftResult<WaitingGift[]>> {
    return this.request('GET', '', listTimeoutMs, readWaiting);
  }

  fetch(id: string): Promise<GiftResult<IncomingGift>> {
    return this.request('GET', `/${encodeURIComponent(id)}`, transferTimeoutMs, readIncoming);
  }

  received(id: string): Promise<GiftResult<null>> {
    return this.request('POST', `/${encodeURIComponent(id)}/received`, listTimeoutMs, readDelivered);
  }

  sent(): Promise<GiftResult<SentGift[]>> {
    return this.request('GET', '/sent', listTimeoutMs, readSent);
  }

  private async request<T>(
    method: 'GET' | 'POST',
    path: string,
    timeoutMs: number,
    read: (value: unknown) => T | undefined,
    operation: Operation = 'other',
    body?: unknown,
  ): Promise<GiftResult<T>> {
    const token = this.token();
    if (!token) return { ok: false, problem: 'signin' };
    const headers: Record<string, string> = { Authorization: `Bearer ${token}`, ...(body === undefined ? {} : jsonHeaders) };
    let answer: Response;
    try {
      answer = await timedFetch(this.fetcher, this.address + path, { method, headers, ...(body === undefined ? {} : { body: JSON.stringify(body) }) }, timeoutMs);
    } catch {
      return { ok: false, problem: 'offline' };
    }
    const value = await jsonOf(answer);
    if (!answer.ok) return { ok: false, problem: problemOfStatus(answer.status, { code: errorCodeOf(value), text: errorTextOf(value) }, operation) };
    const read_ = read(value);
    return read_ === undefined ? { ok: false, problem: 'failed' } : { ok: true, value: read_ };
  }
}
