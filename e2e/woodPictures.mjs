// Every wood, leaf litter and mushroom kind painted on the paper and on a dark sky into
// test-output/wood-pictures; where each kind's pieces lie while they arrive, and that
// resting leaves and petals stir now and then, and that settled strokes draw nothing.
import { fileURLToPath } from 'node:url';
import { checkFamilyPictures } from './familyPictures.mjs';
import { check, decodePng, differingPixels, pngOfDataUrl } from './harness.mjs';

/** The stroke's highest point in its tile, px from the top (its wave swings 14 px about y 110). */
const strokeTopY = 96;

/** The drawn (not white) pixels of a picture: their count above a height, px from the top, and their mean height. */
function drawn(png, aboveY) {
  const { width, channels, pixels } = decodePng(png);
  let sum = 0;
  let count = 0;
  let above = 0;
  for (let i = 0; i < pixels.length; i += channels) {
    if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 3 * 250) continue;
    const y = Math.floor(i / channels / width);
    sum += y;
    count += 1;
    if (y < aboveY) above += 1;
  }
  return { above, meanY: count ? sum / count : Number.NaN };
}

/**
 * Where a kind is drawn 420 ms into its stroke against its settled picture: litter falls
 * from well above the stroke (26 px and more) and lies on it; mushrooms and stumps push up
 * out of the ground, so their unfinished picture sits low.
 */
const arriving = [
  { kind: 'leaves', what: 'flutter down from above the stroke and lie on it', falls: true },
  { kind: 'petals', what: 'drift down from above the stroke and lie on it', falls: true },
  { kind: 'mushrooms', what: 'pop up out of the ground', falls: false },
  { kind: 'stump', what: 'push up out of the ground', falls: false },
];

/** Litter that stirs at rest, watched every second for 20 s once settled: about a third of the leaves every 6 to 15 s, half the petals every 11 to 18 s. */
const stirring = ['leaves', 'petals'];

export async function woodPictureChecks() {
  return checkFamilyPictures({
    pageRoot: fileURLToPath(new URL('./woodPictures', import.meta.url)),
    shots: fileURLToPath(new URL('../test-output/wood-pictures', import.meta.url)),
    family: 'woods',
    skies: ['blank', 'night'],
    // Glints, shine and sheen travel along the wood, the beetle walks, seeds spin and hover
    // and mushrooms puff; laid twigs keep still, and leaves and petals stir only now and then.
    keepsMoving: (kind) => !['twigs', ...stirring].includes(kind),
    more: async (page) => {
      const checks = [];
      const picture = async (kind, which) => pngOfDataUrl(await page.evaluate(([k, w]) => window.pictures.picture(k, w, 'alone'), [kind, which]));
      for (const { kind, what, falls } of arriving) {
        const growing = drawn(await picture(kind, 'growing'), strokeTopY - 24);
        const settled = drawn(await picture(kind, 'settled'), strokeTopY - 24);
        const ok = falls ? growing.above >= 30 && settled.above <= 5 : growing.meanY - settled.meanY >= 2;
        checks.push(check(`${kind} ${what}`, ok, `arriving: ${growing.above} px high above the stroke, mean height ${growing.meanY.toFixed(1)}; settled: ${settled.above} px, ${settled.meanY.toFixed(1)}`));
      }
      for (const kind of stirring) {
        const shots = (await page.evaluate((k) => window.pictures.watch(k, 10_000, 1000, 21), kind)).map(pngOfDataUrl);
        const changes = shots.slice(1).filter((shot, i) => differingPixels(shots[i], shot, 3) > 10).length;
        checks.push(check(`resting ${kind} stir now and then`, changes >= 2, `${changes} of 20 seconds changed the picture`));
      }
      // Once settled a stroke draws nothing: its moving parts move by their transforms.
      const kinds = await page.evaluate(() => window.pictures.kinds);
      for (const kind of kinds) {
        const calls = await page.evaluate((k) => window.pictures.settledCalls(k, 10_000, 12_000), kind);
        checks.push(check(`${kind} settled makes no Graphics clear, fill or stroke in the canvas from 10 to 12 s`, calls === 0, `${calls} calls`));
      }
      return checks;
    },
  });
}
