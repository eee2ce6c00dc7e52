import { translate } from '../i18n/translate';
import { isUserName } from '../model/localAuthor';
import { sessionCaps } from '../model/sessionMessage';
import { notAUserId } from './recipientProblem';

/** IDs one invitation may name. */
export const maxInvitees = sessionCaps.usersPerInvite;

/** The IDs of a typed text: split at runs of blanks, commas and semicolons, each ID once, first-seen order. */
export function splitUserIds(text: string): string[] {
  return [...new Set(text.split(/[\s,;]+/).filter((id) => id !== ''))];
}

/** Why a list of IDs cannot be invited (translated), or none. */
export function inviteProblem(ids: readonly string[]): string | undefined {
  if (ids.length === 0) return translate('Enter the user ID of someone to invite.');
  if (ids.length > maxInvitees) return translate('You can invite up to {{most}} people at a time.', { most: maxInvitees });
  const wrong = ids.find((id) => !isUserName(id));
  return wrong === undefined ? undefined : notAUserId(wrong);
}

const resultTexts: Readonly<Record<string, string>> = {
  sent: 'Invited',
  'not-found': 'No one has that ID',
  offline: "Isn't in Vorn right now",
  'already-in': 'Is already in the world',
  busy: 'Is painting with someone else',
  full: 'The world is full',
  declined: 'Said not now',
  failed: "Couldn't be invited. Please try again later.",
};

/** The text of an invitation result; a key without one shows as itself. */
export function inviteResultText(key: string): string {
  const text = Object.hasOwn(resultTexts, key) ? resultTexts[key] : undefined;
  return text === undefined ? key : translate(text);
}
