/** The author of strokes painted while no user is signed in. */
export const localAuthor = 'local';

/** The form of every user name. */
export const userNamePattern = /^[A-Za-z0-9_.-]{1,40}$/;

export function isUserName(value: unknown): value is string {
  return typeof value === 'string' && userNamePattern.test(value);
}
