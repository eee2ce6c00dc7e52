// The mineral family's picture page.
import { mineralViews } from '../../frontend/creations/minerals/mineralViews';
import { showFamilyPictures } from '../familyPicturePage';

showFamilyPictures({
  views: mineralViews,
  tile: { w: 320, h: 180 },
  caseMs: { growing: 420, settled: 9000, later: 10_250, reduced: 9000 },
  baseline: () => 90,
  sheet: { cols: 4, length: 240, inset: 40 },
});
