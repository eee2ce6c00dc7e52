/**
 * Whether an install failed because the shell refused the package itself (its signature
 * did not verify, or no key is configured to verify it): trying again fetches the same
 * package and fails the same way, unlike a network failure.
 */
export function refusedPackage(error: unknown): boolean {
  const text = (error instanceof Error ? error.message : String(error)).toLowerCase();
  return text.includes('the update was not installed') || text.includes('signature') || text.includes('public key');
}
