import { describe, expect, it } from 'vitest';
import { isExpiredSignIn, readServerError } from './serverError';

describe('isExpiredSignIn', () => {
  it.each([
    ['a code that says so', { type: 'error', code: 'sign-in-expired', error: 'Reworded: your token ran out.' }, true],
    ['another code, whatever the text says', { type: 'error', code: 'signed-out', error: 'Your sign-in is odd.' }, false],
    ['an older server’s text without a code', { type: 'error', error: 'Your Sign-In is no longer valid.' }, true],
    ['an older server’s other text', { type: 'error', error: 'That shared world is full.' }, false],
    ['an empty code counts as none', { type: 'error', code: '', error: 'Your sign-in is no longer valid.' }, true],
    ['a message without text', { type: 'error' }, false],
    ['no message at all', null, false],
  ])('%s', (_name, message, expired) => {
    expect(isExpiredSignIn(message)).toBe(expired);
  });
});

describe('readServerError', () => {
  it('keeps the text and ignores a code that is not text', () => {
    expect(readServerError({ type: 'error', code: 7, error: 'Too fast.' })).toEqual({ code: undefined, text: 'Too fast.' });
  });
});
