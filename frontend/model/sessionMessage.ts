// The messages of the live connection and the paint events they carry, with
// their writers. Readers that check what comes in live in readSessionMessage.ts.
import type { FinishId } from './finishIds';
import type { MaterialId } from './materialIds';
import type { MoodId } from './moodIds';
import type { PaintStyle } from './paintStyles';
import type { StrokePoint } from './Stroke';
import type { PaintPoint } from './Surface';
import type { WorldId } from './worldIds';

/** Caps of the paint events and of what a receiver assembles from them. */
export const sessionCaps = {
  /** stroke points in one `begin` or `points` event */
  strokePointsPerEvent: 800,
  /** paint points in one `finish-paint` piece */
  paintPointsPerPiece: 300,
  /** stroke entries in one `finish` event or `finish-paint` piece, and in a non-erase gesture */
  strokesPerPiece: 200,
  /** scene-part entries in one `finish` event or `finish-paint` piece, and in a non-erase gesture */
  sceneryPerPiece: 50,
  /** targets of each kind in one erase gesture */
  eraseTargetsPerGesture: 4096,
  /** paint points per target of an assembled gesture */
  pointsPerTarget: 20000,
  /** paint points of an assembled gesture in all */
  pointsPerGesture: 200000,
  /** characters of a gesture id */
  gestureChars: 64,
  /** characters of a scene-part id */
  scenePartChars: 64,
  /** characters of a session id */
  sessionChars: 64,
  /** characters of a sign-in token */
  tokenChars: 512,
  /** users named in one invitation */
  usersPerInvite: 8,
} as const;

/** What the client can share; it always announces 1 of each. */
export interface Capabilities {
  readonly finishVersion: number;
  readonly brushSizeVersion: number;
  readonly brushOpacityVersion: number;
}

export const clientCapabilities: Capabilities = {
  finishVersion: 1,
  brushSizeVersion: 1,
  brushOpacityVersion: 1,
};

export const noCapabilities: Capabilities = {
  finishVersion: 0,
  brushSizeVersion: 0,
  brushOpacityVersion: 0,
};

/** Just the capabilities of a message that announces them. */
export function capabilitiesOf(announced: Capabilities): Capabilities {
  return {
    finishVersion: announced.finishVersion,
    brushSizeVersion: announced.brushSizeVersion,
    brushOpacityVersion: announced.brushOpacityVersion,
  };
}

/** The first points of a stroke as a `begin` event carries them. */
export interface StrokeStart {
  readonly material: MaterialId;
  readonly seed: number;
  readonly recipe: number;
  /** 1 to 800 points */
  readonly points: readonly StrokePoint[];
  readonly size?: number;
  readonly opacity?: number;
  /** `colour` strokes only: "#" and six hex digits */
  readonly colour?: string;
  /** `colour` strokes only, when not matte */
  readonly paintStyle?: PaintStyle;
}

/** A stroke named across a session. */
export interface StrokeRef {
  readonly author: string;
  readonly serial: number;
}

export interface StrokePaint extends StrokeRef {
  readonly points: readonly PaintPoint[];
}

export interface ScenePaint {
  readonly id: string;
  readonly points: readonly PaintPoint[];
}

export type PaintEvent =
  | { readonly kind: 'begin'; readonly serial: number; readonly stroke: StrokeStart }
  | { readonly kind: 'points'; readonly points: readonly StrokePoint[] }
  | { readonly kind: 'end' }
  | { readonly kind: 'cancel' }
  | { readonly kind: 'undo' }
  | { readonly kind: 'redo' }
  /** sent by the server only, after a clear vote passed */
  | { readonly kind: 'clear' }
  | {
      readonly kind: 'finish';
      readonly finish: FinishId;
      /** at most 200 */
      readonly strokes: readonly StrokeRef[];
      /** at most 50 scene-part ids */
      readonly scenery: readonly string[];
    }
  | FinishPiece
  | { readonly kind: 'mood'; readonly mood: MoodId };

/** One piece of a painted-finish or eraser gesture. */
export interface FinishPiece {
  readonly kind: 'finish-paint';
  readonly gesture: string;
  readonly finish: FinishId;
  readonly whole?: true;
  readonly more?: true;
  readonly strokes: readonly StrokePaint[];
  readonly scenery: readonly ScenePaint[];
}

export type PaintKind = PaintEvent['kind'];

/** Messages that the client sends. */
export type ClientMessage =
  | { readonly type: 'hello'; readonly token: string }
  | ({
      readonly type: 'session.start';
      readonly world: WorldId;
      readonly mood: MoodId | null;
      readonly width: number;
      readonly height: number;
    } & Capabilities)
  | { readonly type: 'session.invite'; readonly session: string; readonly users: readonly string[] }
  | ({ readonly type: 'session.accept'; readonly session: string } & Capabilities)
  | { readonly type: 'session.decline'; readonly session: string }
  | { readonly type: 'session.leave' }
  | { readonly type: 'session.remove'; readonly user: string }
  | { readonly type: 'session.clear-request' }
  | { readonly type: 'session.clear-answer'; readonly id: number; readonly yes: boolean }
  | { readonly type: 'paint'; readonly event: PaintEvent };

/** The frame of a shared world as `session.joined` gives it; the document's reader checks it. */
export interface JoinedFrame extends Capabilities {
  readonly width: unknown;
  readonly height: unknown;
  readonly world: unknown;
  readonly mood?: string;
}

/** The version 2 world record, without strokes, that a joining document is built from. */
export function joinedWorldRecord(frame: JoinedFrame): Record<string, unknown> {
  return {
    version: 2,
    width: frame.width,
    height: frame.height,
    world: frame.world,
    strokes: [],
    ...(frame.mood !== undefined ? { mood: frame.mood } : {}),
  };
}

/** Messages that the client receives. */
export type ServerMessage =
  | { readonly type: 'signed-in'; readonly user: string }
  | { readonly type: 'error'; readonly error: string; readonly code?: string }
  | ({ readonly type: 'session.started'; readonly session: string } & Capabilities)
  | { readonly type: 'session.invited'; readonly session: string; readonly from: string; readonly world: string }
  | { readonly type: 'session.invite-result'; readonly user: string; readonly status: string }
  | {
      readonly type: 'session.joined';
      readonly session: string;
      readonly host: string;
      readonly participants: readonly string[];
      readonly frame: JoinedFrame;
    }
  | { readonly type: 'session.replay-end'; readonly session: string }
  | { readonly type: 'session.participant-joined'; readonly session: string; readonly user: string }
  | { readonly type: 'session.participant-left'; readonly session: string; readonly user: string; readonly host?: string }
  | { readonly type: 'session.removed'; readonly session: string }
  | { readonly type: 'session.clear-asked'; readonly session: string; readonly id: number; readonly by: string }
  | { readonly type: 'session.clear-result'; readonly session: string; readonly status: string; readonly by?: string }
  | {
      readonly type: 'paint';
      readonly session: string;
      readonly author: string;
      readonly event: PaintEvent;
      readonly seq: number;
      readonly replay?: true;
    }
  | { readonly type: 'gift-waiting' }
  | { readonly type: 'gift-delivered' };

export type SessionMessage = ClientMessage | ServerMessage;

/** The statuses of `session.invite-result`. */
export const inviteStatuses = ['sent', 'not-found', 'offline', 'already-in', 'busy', 'full', 'declined', 'failed'] as const;

/** The statuses of `session.clear-result`. */
export const clearStatuses = ['cleared', 'refused', 'timed-out'] as const;

// Writers of the client's messages, fields in the order written.

export function helloMessage(token: string): ClientMessage {
  return { type: 'hello', token };
}

export function startMessage(world: WorldId, mood: MoodId | null, width: number, height: number): ClientMessage {
  return { type: 'session.start', world, mood, width, height, ...clientCapabilities };
}

export function inviteMessage(session: string, users: readonly string[]): ClientMessage {
  return { type: 'session.invite', session, users: [...users] };
}

export function acceptMessage(session: string): ClientMessage {
  return { type: 'session.accept', session, ...clientCapabilities };
}

export function declineMessage(session: string): ClientMessage {
  return { type: 'session.decline', session };
}

export function leaveMessage(): ClientMessage {
  return { type: 'session.leave' };
}

export function removeMessage(user: string): ClientMessage {
  return { type: 'session.remove', user };
}

export function clearRequestMessage(): ClientMessage {
  return { type: 'session.clear-request' };
}

export function clearAnswerMessage(id: number, yes: boolean): ClientMessage {
  return { type: 'session.clear-answer', id, yes };
}

export function paintMessage(event: PaintEvent): ClientMessage {
  return { type: 'paint', event };
}
