// Every light painted on a dark and a light sky into test-output/light-pictures, and
// the pixels beneath a torch's glow read back at full opacity and at 0.5.
import { fileURLToPath } from 'node:url';
import { checkFamilyPictures } from './familyPictures.mjs';
import { check } from './harness.mjs';

/** Whether every channel of `after` is at least that of `before` (less a rounding step) and their sum rose by `least`. */
function brightens(before, after, least) {
  const each = after.every((v, i) => v >= before[i] - 1);
  const rise = after.reduce((s, v, i) => s + v - before[i], 0);
  return each && rise >= least;
}

export async function lightPictureChecks() {
  return checkFamilyPictures({
    pageRoot: fileURLToPath(new URL('./lightPictures', import.meta.url)),
    shots: fileURLToPath(new URL('../test-output/light-pictures', import.meta.url)),
    family: 'lights',
    skies: ['blank', 'night'],
    // Every light keeps living, as seen on the dark sky: on the paper a flicker of a few per cent of a glow added to it is below a screen level.
    // The neon's hum is as faint, 3.5 %, on any sky.
    keepsMoving: (kind, sky) => sky === 'night' && kind !== 'neon',
    // The neon hums on the world's clock.
    worldTimed: new Set(['neon']),
    more: async (page) => {
      const checks = [];
      for (const [opacity, sky] of [
        [1, 'blank'],
        [0.5, 'blank'],
        [1, 'night'],
        [0.5, 'night'],
      ]) {
        const { under, beside } = await page.evaluate(([o, s]) => window.pictures.glow(o, s), [opacity, sky]);
        checks.push(
          check(
            `a torch's glow at opacity ${opacity} on the ${sky} sky brightens the backdrop beneath it and leaves the backdrop beside it`,
            brightens(under[0], under[1], opacity === 1 ? 12 : 6) && beside[1].every((v, i) => Math.abs(v - beside[0][i]) <= 1),
            `under ${under[0]} -> ${under[1]}, beside ${beside[0]} -> ${beside[1]}`,
          ),
        );
      }
      return checks;
    },
  });
}
