/**
 * Reading the server's `error` messages. A newer server names each refusal with a `code`
 * beside its text; an older one sends the text alone, and then a text that mentions
 * "sign-in" is taken for an expired sign-in, as before.
 */

/** The code of a token the server no longer accepts. */
export const signInExpiredCode = 'sign-in-expired';

/** The code and text of an `error` message; `code` is undefined when the server sent none. */
export function readServerError(message: unknown): { readonly code: string | undefined; readonly text: string } {
  const record = typeof message === 'object' && message !== null ? (message as Record<string, unknown>) : {};
  const text = typeof record.error === 'string' ? record.error : '';
  const code = typeof record.code === 'string' && record.code !== '' ? record.code : undefined;
  return { code, text };
}

/** Whether an `error` message says that the saved sign-in is no longer valid. */
export function isExpiredSignIn(message: unknown): boolean {
  const { code, text } = readServerError(message);
  if (code !== undefined) return code === signInExpiredCode;
  return text.toLowerCase().includes('sign-in');
}
