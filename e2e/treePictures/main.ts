// The tree family's picture page, with a readback of how far each kind leans in a gale.
import { treeViews } from '../../frontend/creations/trees/treeViews';
import type { MaterialId } from '../../frontend/model/materialIds';
import { showFamilyPictures } from '../familyPicturePage';
import { galeLean } from './galeLean';

const tile = { w: 320, h: 240 };
/** Trees rise up to about 190 px above their stroke. */
const baseline = 212;

showFamilyPictures(
  {
    views: treeViews,
    tile,
    caseMs: { growing: 560, settled: 9000, later: 10_250, reduced: 9000 },
    baseline: () => baseline,
    // Five columns of 256 px, so all fourteen kinds fit the 1280 by 720 world.
    sheet: { cols: 5, length: 200, inset: 28 },
  },
  (p) => ({ lean: (kind: MaterialId, gale = true) => galeLean(p, kind, baseline, gale) }),
);
