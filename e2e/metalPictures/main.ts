// The metal family's picture page.
import { metalViews } from '../../frontend/creations/metals/metalViews';
import { showFamilyPictures } from '../familyPicturePage';

showFamilyPictures({
  views: metalViews,
  tile: { w: 320, h: 180 },
  caseMs: { growing: 420, settled: 9000, later: 10_250, reduced: 9000 },
  baseline: () => 90,
  sheet: { cols: 4, length: 240, inset: 40 },
});
