import { describe, expect, it } from 'vitest';
import { refusedPackage } from './refusedPackage';

describe('refusedPackage', () => {
  it.each([
    ['the update was not installed: the update signature is not a minisign signature', true],
    ["the update was not installed: the update's signature does not match", true],
    ['no update public key is configured: updates cannot be installed', true],
    [new Error('the update signature is not valid base64'), true],
    ['error sending request: connection refused', false],
    ['cannot install the update over /opt/vorn/vorn: No space left on device', false],
    [new Error('timed out'), false],
  ])('tells a refused package from other install failures: %s', (error, refused) => {
    expect(refusedPackage(error)).toBe(refused);
  });
});
