// The animal family's picture page, with the bare sky of a tile to tell the creatures' own pixels by.
import { animalViews } from '../../frontend/creations/animals/animalViews';
import { showFamilyPictures, type FamilyPictures, type SkyName } from '../familyPicturePage';

const tile = { w: 320, h: 180 };
/** ANIMAL_KINDS=koi,whale (handed to the build as VITE_ANIMAL_KINDS) picks a few kinds to look at while working on them. */
const only = (import.meta.env.VITE_ANIMAL_KINDS as string | undefined)?.split(',').filter(Boolean);
const views = only ? Object.fromEntries(Object.entries(animalViews).filter(([kind]) => only.includes(kind))) : animalViews;

/** A tile of the sky with nothing painted on it, as a PNG data URL. */
function bareSky(p: FamilyPictures, sky: SkyName): string {
  p.canvas.engine.undoAll();
  p.useSky(sky);
  const startedAt = p.nextStart();
  p.drawUntil(startedAt, startedAt + 100);
  return p.capture(0, 0, tile.w, tile.h).toDataURL('image/png');
}

showFamilyPictures(
  {
    views,
    tile,
    caseMs: { growing: 420, settled: 9000, later: 10_250, reduced: 9000 },
    baseline: () => 110,
    sheet: { cols: 4, length: 240, inset: 40 },
  },
  (p) => ({ bareSky: (sky: SkyName) => bareSky(p, sky) }),
);
