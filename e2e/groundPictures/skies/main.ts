// The grounds, stones, terrain and ground minerals painted from seeded strokes on a light and a dark sky.
import { groundViews } from '../../../frontend/creations/grounds/groundViews';
import { showFamilyPictures } from '../../familyPicturePage';
import { skyKinds } from './skyKinds';

showFamilyPictures({
  views: Object.fromEntries(skyKinds.map((kind) => [kind, groundViews[kind]])),
  tile: { w: 320, h: 180 },
  caseMs: { growing: 420, settled: 9000, later: 10_250, reduced: 9000 },
  baseline: () => 100,
  sheet: { cols: 5, length: 180, inset: 30 },
});
