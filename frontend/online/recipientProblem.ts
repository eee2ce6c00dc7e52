import { translate } from '../i18n/translate';
import { isUserName } from '../model/localAuthor';

/** The "isn't a user ID" text, quoting at most 40 characters of what was typed. */
export function notAUserId(id: string): string {
  return translate('"{{id}}" isn\'t a user ID.', { id: [...id].slice(0, 40).join('') });
}

/** Why a trimmed recipient ID cannot be given to (translated), or none. */
export function recipientProblem(to: string): string | undefined {
  if (to === '') return translate("Enter the ID of the person you're giving it to.");
  return isUserName(to) ? undefined : notAUserId(to);
}
