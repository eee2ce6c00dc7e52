import { translate } from '../i18n/translate';
import type { GiftProblem } from './GiftClient';

export const giftProblemTexts: Readonly<Record<GiftProblem, string>> = {
  unknown: 'No one has that ID.',
  self: "You can't give a world to yourself.",
  waiting: 'They have too many gifts waiting. Please try again later.',
  limit: "You've given a lot of gifts lately. Please try again later.",
  big: 'That world is too large to give.',
  empty: 'There is nothing painted in that world yet.',
  signin: 'Your sign-in has run out. Sign in again in Settings.',
  offline: "Couldn't reach Vorn's server. Check your connection and try again.",
  failed: "The gift couldn't be sent. Please try again later.",
};

/** The problem's text in the current language. */
export function giftProblemText(problem: GiftProblem): string {
  return translate(giftProblemTexts[problem]);
}
