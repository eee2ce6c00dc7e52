// Checkers of session messages: each returns a cleaned copy or nothing. An
// unknown kind, a missing field or a value past a cap refuses the message;
// nothing is clamped.
import { isFinish } from './finishIds';
import { isUserName } from './localAuthor';
import { isMoodId } from './moodIds';
import { readPaintPoints } from './readSurface';
import {
  sessionCaps,
  type Capabilities,
  type ClientMessage,
  type FinishPiece,
  type PaintEvent,
  type ScenePaint,
  type ServerMessage,
  type StrokePaint,
  type StrokeRef,
  type StrokeStart,
} from './sessionMessage';
import type { StrokePoint } from './Stroke';
import type { PaintPoint } from './Surface';
import { isWorldId } from './worldIds';
import { maxWorldSizePx } from './strokeLimits';

type Fields = Readonly<Record<string, unknown>>;

/** Exhaustive switches end here; at run time an unknown kind is refused. */
function unknownKind(_kind: never): undefined {
  return undefined;
}

function isRecord(value: unknown): value is Fields {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function isText(value: unknown, most = Infinity): value is string {
  return typeof value === 'string' && value.length <= most;
}

function isId(value: unknown, most: number): value is string {
  return isText(value, most) && value.length > 0;
}

function isSerial(value: unknown): value is number {
  return Number.isInteger(value) && (value as number) > 0;
}

function isSize(value: unknown): value is number {
  return typeof value === 'number' && Number.isFinite(value) && value > 0 && value <= maxWorldSizePx;
}

/** An optional flag that, when present, must be true. */
function readFlag(value: unknown): true | undefined | null {
  if (value === undefined) return undefined;
  return value === true ? true : null;
}

/** Capability fields: each counts only when it is the number 1. */
function readCapabilities(fields: Fields): Capabilities {
  return {
    finishVersion: fields.finishVersion === 1 ? 1 : 0,
    brushSizeVersion: fields.brushSizeVersion === 1 ? 1 : 0,
    brushOpacityVersion: fields.brushOpacityVersion === 1 ? 1 : 0,
  };
}

/** Stroke points of one event: the count is capped here, the document's reader cleans the values. */
function readEventPoints(value: unknown, least: number): StrokePoint[] | undefined {
  if (!Array.isArray(value) || value.length < least || value.length > sessionCaps.strokePointsPerEvent) return undefined;
  if (!value.every(isRecord)) return undefined;
  return value.map((p) => ({ ...p }) as unknown as StrokePoint);
}

function readStrokeStart(value: unknown): StrokeStart | undefined {
  if (!isRecord(value)) return undefined;
  const points = readEventPoints(value.points, 1);
  if (!points) return undefined;
  return { ...(value as unknown as StrokeStart), points };
}

function readStrokeRef(value: unknown): StrokeRef | undefined {
  if (!isRecord(value) || !isText(value.author) || !isSerial(value.serial)) return undefined;
  return { author: value.author, serial: value.serial };
}

/** Paint points of one target: valid dabs, or empty in a whole gesture. */
function readTargetPoints(value: unknown, whole: boolean): readonly PaintPoint[] | undefined {
  if (whole && Array.isArray(value) && value.length === 0) return [];
  return readPaintPoints(value);
}

function readList<T>(value: unknown, most: number, read: (entry: unknown) => T | undefined): T[] | undefined {
  if (!Array.isArray(value) || value.length > most) return undefined;
  const out: T[] = [];
  for (const entry of value) {
    const item = read(entry);
    if (item === undefined) return undefined;
    out.push(item);
  }
  return out;
}

function readFinishPiece(fields: Fields): FinishPiece | undefined {
  const whole = readFlag(fields.whole);
  const more = readFlag(fields.more);
  if (whole === null || more === null) return undefined;
  if (!isId(fields.gesture, sessionCaps.gestureChars) || !isFinish(fields.finish)) return undefined;
  const strokes = readList(fields.strokes, sessionCaps.strokesPerPiece, (entry): StrokePaint | undefined => {
    const ref = readStrokeRef(entry);
    const points = ref && readTargetPoints((entry as Fields).points, whole === true);
    return ref && points ? { ...ref, points } : undefined;
  });
  const scenery = readList(fields.scenery, sessionCaps.sceneryPerPiece, (entry): ScenePaint | undefined => {
    if (!isRecord(entry) || !isId(entry.id, sessionCaps.scenePartChars)) return undefined;
    const points = readTargetPoints(entry.points, whole === true);
    return points ? { id: entry.id, points } : undefined;
  });
  if (!strokes || !scenery) return undefined;
  const count = [...strokes, ...scenery].reduce((sum, target) => sum + target.points.length, 0);
  if (count > sessionCaps.paintPointsPerPiece) return undefined;
  return {
    kind: 'finish-paint',
    gesture: fields.gesture,
    finish: fields.finish,
    ...(whole ? { whole } : {}),
    ...(more ? { more } : {}),
    strokes,
    scenery,
  };
}

/**
 * A paint event. `clear` is only ever sent by the server, so a client's
 * `clear` is refused unless `fromServer` is set.
 */
export function readPaintEvent(value: unknown, fromServer: boolean): PaintEvent | undefined {
  if (!isRecord(value) || typeof value.kind !== 'string') return undefined;
  const kind = value.kind as PaintEvent['kind'];
  switch (kind) {
    case 'begin': {
      const stroke = readStrokeStart(value.stroke);
      return isSerial(value.serial) && stroke ? { kind, serial: value.serial, stroke } : undefined;
    }
    case 'points': {
      const points = readEventPoints(value.points, 0);
      return points ? { kind, points } : undefined;
    }
    case 'end':
    case 'cancel':
    case 'undo':
    case 'redo':
      return { kind };
    case 'clear':
      return fromServer ? { kind } : undefined;
    case 'finish': {
      if (!isFinish(value.finish)) return undefined;
      const strokes = readList(value.strokes, sessionCaps.strokesPerPiece, readStrokeRef);
      const scenery = readList(value.scenery, sessionCaps.sceneryPerPiece, (id) => (isId(id, sessionCaps.scenePartChars) ? id : undefined));
      return strokes && scenery ? { kind, finish: value.finish, strokes, scenery } : undefined;
    }
    case 'finish-paint':
      return readFinishPiece(value);
    case 'mood':
      return isMoodId(value.mood) ? { kind, mood: value.mood } : undefined;
    default:
      return unknownKind(kind);
  }
}

/** A message from the client, as the server checks it. */
export function readClientMessage(value: unknown): ClientMessage | undefined {
  if (!isRecord(value) || typeof value.type !== 'string') return undefined;
  const type = value.type as ClientMessage['type'];
  const session = isId(value.session, sessionCaps.sessionChars) ? value.session : undefined;
  switch (type) {
    case 'hello':
      return isId(value.token, sessionCaps.tokenChars) ? { type, token: value.token } : undefined;
    case 'session.start': {
      const mood = value.mood === null ? null : isMoodId(value.mood) ? value.mood : undefined;
      if (!isWorldId(value.world) || mood === undefined || !isSize(value.width) || !isSize(value.height)) return undefined;
      return { type, world: value.world, mood, width: value.width, height: value.height, ...readCapabilities(value) };
    }
    case 'session.invite': {
      const users = readList(value.users, sessionCaps.usersPerInvite, (u) => (isUserName(u) ? u : undefined));
      return session && users && users.length > 0 ? { type, session, users } : undefined;
    }
    case 'session.accept':
      return session ? { type, session, ...readCapabilities(value) } : undefined;
    case 'session.decline':
      return session ? { type, session } : undefined;
    case 'session.leave':
    case 'session.clear-request':
      return { type };
    case 'session.remove':
      return isUserName(value.user) ? { type, user: value.user } : undefined;
    case 'session.clear-answer':
      return isSerial(value.id) && typeof value.yes === 'boolean' ? { type, id: value.id, yes: value.yes } : undefined;
    case 'paint': {
      const event = readPaintEvent(value.event, false);
      return event ? { type, event } : undefined;
    }
    default:
      return unknownKind(type);
  }
}

/** A message from the server, as the client checks it; whether it is for the current session is the client's test. */
export function readServerMessage(value: unknown): ServerMessage | undefined {
  if (!isRecord(value) || typeof value.type !== 'string') return undefined;
  const type = value.type as ServerMessage['type'];
  const session = isText(value.session) ? value.session : undefined;
  switch (type) {
    case 'signed-in':
      return isUserName(value.user) ? { type, user: value.user } : undefined;
    case 'error':
      if (!isText(value.error)) return undefined;
      return isText(value.code) && value.code !== '' ? { type, error: value.error, code: value.code } : { type, error: value.error };
    case 'session.started':
      return session !== undefined ? { type, session, ...readCapabilities(value) } : undefined;
    case 'session.invited':
      if (session === undefined || !isText(value.from)) return undefined;
      return { type, session, from: value.from, world: isText(value.world) ? value.world : '' };
    case 'session.invite-result':
      return isText(value.user) && isText(value.status) ? { type, user: value.user, status: value.status } : undefined;
    case 'session.joined': {
      const { host, participants, frame } = value;
      if (session === undefined || !isText(host) || !Array.isArray(participants) || !isRecord(frame)) return undefined;
      return {
        type,
        session,
        host,
        participants: participants.filter((p): p is string => isText(p)),
        frame: {
          width: frame.width,
          height: frame.height,
          world: frame.world,
          ...(isText(frame.mood) ? { mood: frame.mood } : {}),
          ...readCapabilities(frame),
        },
      };
    }
    case 'session.replay-end':
    case 'session.removed':
      return session !== undefined ? { type, session } : undefined;
    case 'session.participant-joined':
      return session !== undefined && isText(value.user) ? { type, session, user: value.user } : undefined;
    case 'session.participant-left':
      if (session === undefined || !isText(value.user)) return undefined;
      return { type, session, user: value.user, ...(isText(value.host) ? { host: value.host } : {}) };
    case 'session.clear-asked':
      if (session === undefined || typeof value.id !== 'number' || !isText(value.by)) return undefined;
      return { type, session, id: value.id, by: value.by };
    case 'session.clear-result':
      if (session === undefined || !isText(value.status)) return undefined;
      return { type, session, status: value.status, ...(isText(value.by) ? { by: value.by } : {}) };
    case 'paint': {
      const event = readPaintEvent(value.event, true);
      if (session === undefined || !isText(value.author) || typeof value.seq !== 'number' || !event) return undefined;
      return { type, session, author: value.author, event, seq: value.seq, ...(value.replay === true ? { replay: true } : {}) };
    }
    case 'gift-waiting':
    case 'gift-delivered':
      return { type };
    default:
      return unknownKind(type);
  }
}
