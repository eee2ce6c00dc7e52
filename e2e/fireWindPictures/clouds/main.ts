// The clouds' picture page: clouds are not faded and drift on once grown.
import { windViews } from '../../../frontend/creations/wind/windViews';
import { showFamilyPictures } from '../../familyPicturePage';

showFamilyPictures({
  views: { clouds: windViews.clouds },
  tile: { w: 320, h: 240 },
  caseMs: { growing: 420, settled: 3000, later: 4000, reduced: 3000 },
  baseline: () => 120,
  sheet: { cols: 3, length: 240, inset: 60 },
});
