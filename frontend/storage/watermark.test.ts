import { afterEach, describe, expect, it, vi } from 'vitest';
import { SignatureFont } from './watermark';

/** A face that loads, or fails the first `failures` times it is loaded. */
function stubFaces(failures = 0): { made: () => number } {
  let made = 0;
  let failed = 0;
  vi.stubGlobal(
    'FontFace',
    class {
      constructor(readonly family: string) {
        made += 1;
      }
      load(): Promise<void> {
        if (failed < failures) {
          failed += 1;
          return Promise.reject(new Error('no face'));
        }
        return Promise.resolve();
      }
    },
  );
  return { made: () => made };
}

const fontSet = () => ({ add: vi.fn() }) as unknown as FontFaceSet & { add: ReturnType<typeof vi.fn> };

afterEach(() => vi.unstubAllGlobals());

describe('the signature font', () => {
  it('loads its face once for its owner, and another owner loads its own', async () => {
    const faces = stubFaces();
    const fonts = fontSet();
    const one = new SignatureFont(fonts);
    await Promise.all([one.load(), one.load()]);
    await one.load();
    expect([faces.made(), fonts.add.mock.calls.length]).toEqual([1, 1]);
    await new SignatureFont(fonts).load();
    expect(faces.made()).toBe(2);
  });

  it('tries a failed load again the next time', async () => {
    const faces = stubFaces(1);
    const fonts = fontSet();
    const font = new SignatureFont(fonts);
    await expect(font.load()).rejects.toThrow('no face');
    await font.load();
    expect([faces.made(), fonts.add.mock.calls.length]).toEqual([2, 1]);
  });

  it('refuses where fonts cannot load', async () => {
    await expect(new SignatureFont(undefined).load()).rejects.toThrow('Fonts cannot load here');
  });
});
