// The plant family's picture page, with a readback of how each kind answers a gale.
import { plantViews } from '../../frontend/creations/plants/plantViews';
import type { MaterialId } from '../../frontend/model/materialIds';
import { showFamilyPictures } from '../familyPicturePage';
import { galeLean } from '../treePictures/galeLean';

const tile = { w: 320, h: 240 };
/** Plants rise up to about 180 px above their stroke; roots hang below it, and so do some vine leaves and bramble canes. */
const baselines: Partial<Record<MaterialId, number>> = { roots: 60, vine: 180, brambles: 165 };
const baseline = (kind: MaterialId) => baselines[kind] ?? 205;

showFamilyPictures(
  {
    views: plantViews,
    tile,
    caseMs: { growing: 560, settled: 9000, later: 10_250, reduced: 9000 },
    baseline,
    // Five columns of 256 px and four rows, so all eighteen kinds fit the 1280 by 960 world.
    sheet: { cols: 5, length: 200, inset: 28 },
  },
  (p) => ({ lean: (kind: MaterialId, gale = true) => galeLean(p, kind, baseline(kind), gale) }),
);
