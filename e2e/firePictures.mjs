// Every fire painted on the cream paper and a dark sky into test-output/fire-pictures,
// and each flame measured alone on white: it rises above its stroke in warm colours.
import { fileURLToPath } from 'node:url';
import { checkFamilyPictures } from './familyPictures.mjs';
import { check, decodePng, pngOfDataUrl } from './harness.mjs';

/** The kinds whose flames stand on their stroke, and where it runs in the tile (as the page sets it), px. */
const flames = { embers: 200, candle: 200, campfire: 200, roaring: 270, floating: 200 };
/** The page's stroke: from x 40 px, 240 px long in 40 steps, waving 14 px about its baseline. */
const strokeY = (x, baseline) => baseline + Math.sin(Math.min(40, Math.max(0, (x - 40) / 6)) / 6) * 14;
/** A pixel higher than the stroke under it by this much is above it, px. */
const abovePx = 3;
/** A pixel this far off white in some channel is a flame's, not its faint glow's. */
const strongOff = 60;

/** Of a picture on white, the strong pixels, the share above the stroke and the share warm (red over blue). */
function flameReading(png, baseline) {
  const { width, channels, pixels } = decodePng(png);
  let strong = 0;
  let above = 0;
  let warm = 0;
  for (let i = 0; i < pixels.length / channels; i += 1) {
    const [r, g, b] = [0, 1, 2].map((c) => pixels[i * channels + c]);
    if (255 - Math.min(r, g, b) <= strongOff) continue;
    strong += 1;
    if (Math.floor(i / width) < strokeY(i % width, baseline) - abovePx) above += 1;
    if (r > b + 40) warm += 1;
  }
  return { strong, above: above / Math.max(1, strong), warm: warm / Math.max(1, strong) };
}

async function flameChecks(page) {
  const checks = [];
  for (const [kind, baseline] of Object.entries(flames)) {
    const shot = pngOfDataUrl(await page.evaluate((k) => window.pictures.picture(k, 'settled', 'alone'), kind));
    const seen = flameReading(shot, baseline);
    checks.push(check(`${kind}'s flames rise above their stroke in warm colours`, seen.strong > 300 && seen.above > 0.6 && seen.warm > 0.8, JSON.stringify(seen)));
  }
  return checks;
}

export async function firePictureChecks() {
  return checkFamilyPictures({
    pageRoot: fileURLToPath(new URL('./firePictures', import.meta.url)),
    shots: fileURLToPath(new URL('../test-output/fire-pictures', import.meta.url)),
    family: 'fire',
    skies: ['blank', 'night'],
    // Flames flicker, coals pulse and the sparks' specks glow on for ever.
    keepsMoving: () => true,
    more: flameChecks,
  });
}
