import { isTimeZone } from './clock';
import { isRecord, isNumberIn, isTextOf } from './isRecord';
import { isUserName } from './localAuthor';
import type { GiftInscription, WorldEnvelope } from './WorldEnvelope';

const uuidPattern = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;
const previewPattern = /^data:image\/jpeg;base64,[A-Za-z0-9+/]+={0,2}$/;
/** 100 years of 365 days, ms */
const maxWorkedMs = 3153600000000;
const maxPreviewChars = 80000;
const maxMessageChars = 500;

/** A text of at most 40 characters that the date parser accepts. */
export function isDateText(value: unknown): value is string {
  return isTextOf(value, 1, 40) && !Number.isNaN(Date.parse(value));
}

export function readGiftInscription(value: unknown): GiftInscription | undefined {
  if (!isRecord(value)) return undefined;
  const { from, to, sentAt, message } = value;
  if (!isUserName(from) || !isUserName(to) || !isDateText(sentAt)) return undefined;
  if (typeof message !== 'string' || message.trim() === '' || message.length > maxMessageChars) return undefined;
  return { from, to, sentAt, message };
}

/** The valid notes of a world; never refuses. */
export function readEnvelope(value: unknown): WorldEnvelope {
  if (!isRecord(value)) return {};
  const { id, created, saved, zone, worked, preview } = value;
  const gift = readGiftInscription(value.gift);
  return {
    ...(typeof id === 'string' && uuidPattern.test(id) ? { id: id.toLowerCase() } : {}),
    ...(isDateText(created) ? { created } : {}),
    ...(isDateText(saved) ? { saved } : {}),
    ...(isTimeZone(zone) ? { zone } : {}),
    ...(isNumberIn(worked, 0, maxWorkedMs) ? { worked: Math.round(worked) } : {}),
    ...(isTextOf(preview, 0, maxPreviewChars) && previewPattern.test(preview) ? { preview } : {}),
    ...(gift ? { gift } : {}),
  };
}
