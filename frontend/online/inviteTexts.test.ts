import { beforeAll, describe, expect, it } from 'vitest';
import { hasChineseText, setUpLanguages } from '../i18n';
import { togetherErrorTexts } from '../model/togetherErrors';
import { inviteProblem, inviteResultText, maxInvitees, splitUserIds } from './inviteTexts';
import { giftProblemTexts } from './giftProblemText';
import { recipientProblem } from './recipientProblem';

beforeAll(() => setUpLanguages());

describe('splitting typed user IDs', () => {
  it.each([
    ['mira, kenji; mira', ['mira', 'kenji']],
    ['mira  kenji', ['mira', 'kenji']],
    [' ,;mira,,\n\tkenji ;', ['mira', 'kenji']],
    ['Mira mira', ['Mira', 'mira']],
    ['  ,; ', []],
  ])('%j gives %j', (text, ids) => {
    expect(splitUserIds(text)).toEqual(ids);
  });
});

describe('what an invitation is refused for', () => {
  const nine = Array.from({ length: 9 }, (_, i) => `user${i}`);
  it.each([
    [[], 'Enter the user ID of someone to invite.'],
    [nine, 'You can invite up to 8 people at a time.'],
    [['mira', 'ken ji'], '"ken ji" isn\'t a user ID.'],
    [['mira', 'x'.repeat(41) + '!'], `"${'x'.repeat(40)}" isn't a user ID.`],
    [nine.slice(0, 8), undefined],
  ])('%j: %s', (ids, text) => {
    expect(inviteProblem(ids)).toBe(text);
  });

  it('names the limit of the session messages', () => {
    expect(maxInvitees).toBe(8);
  });
});

describe('invitation results', () => {
  it.each([
    ['sent', 'Invited'],
    ['not-found', 'No one has that ID'],
    ['declined', 'Said not now'],
    ['failed', "Couldn't be invited. Please try again later."],
    ['teleported', 'teleported'],
    ['toString', 'toString'],
  ])('%s reads %s', (key, text) => {
    expect(inviteResultText(key)).toBe(text);
  });
});

describe('the gift recipient', () => {
  it.each([
    ['', "Enter the ID of the person you're giving it to."],
    ['mira kenji', '"mira kenji" isn\'t a user ID.'],
    ['mira.k-2_x', undefined],
  ])('%j: %s', (to, text) => {
    expect(recipientProblem(to)).toBe(text);
  });
});

it('every text of the tables has its Chinese', () => {
  const texts = [
    ...Object.values(giftProblemTexts),
    ...Object.values(togetherErrorTexts),
    ...['sent', 'not-found', 'offline', 'already-in', 'busy', 'full', 'declined', 'failed'].map((key) => inviteResultText(key)),
  ];
  expect(texts.filter((text) => !hasChineseText(text))).toEqual([]);
});
