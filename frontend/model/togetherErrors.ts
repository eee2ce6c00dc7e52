// Why the paint-together client refused or stopped, as closed codes. The English
// text of each is what the client shows in its `error` field; the interface looks
// the translated text up by code.
import { sessionCaps } from './sessionMessage';

export const togetherErrorTexts = {
  'server-unreachable': "Couldn't reach Vorn's server. Check your connection and try again.",
  'connection-lost': 'The connection was lost, so you are no longer painting together.',
  'join-failed': 'That world could not be opened.',
  removed: 'You were removed from the world.',
  'own-scenery': "This world has its own scenery, which can't be shared yet.",
  'too-much-paint': 'That is too much paint to share at once.',
  'too-many-invitees': `You can invite up to ${sessionCaps.usersPerInvite} people at a time.`,
  'not-signed-in': "Vorn's server hasn't signed you in yet. Check your connection, or sign in again in Settings.",
  'needs-opacity': 'Painting with opacity together needs an updated Vorn server.',
  'needs-brush-size': 'Painting with brush sizes together needs an updated Vorn server.',
  'needs-colours': 'Painting colours together needs an updated Vorn server.',
  'needs-effects': 'Sharing these Effects and Moods needs an updated Vorn server.',
  'needs-textures': 'Painting textures and materials together needs an updated Vorn server.',
} as const;

/** A reason the client itself gives; the server's `error` messages carry codes of their own. */
export type TogetherErrorCode = keyof typeof togetherErrorTexts;

export const togetherErrorCodes = Object.keys(togetherErrorTexts) as readonly TogetherErrorCode[];

export function isTogetherErrorCode(code: string | undefined): code is TogetherErrorCode {
  return code !== undefined && Object.hasOwn(togetherErrorTexts, code);
}
