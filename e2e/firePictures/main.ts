// The fire family's picture page.
import { fireViews } from '../../frontend/creations/fire/fireViews';
import { showFamilyPictures } from '../familyPicturePage';

showFamilyPictures({
  views: fireViews,
  // Tall enough for a roaring fire's 240 px tongues over its stroke.
  tile: { w: 320, h: 300 },
  // Settled once every item has grown and the campfire's sparks have flown; a flame flickers on.
  caseMs: { growing: 420, settled: 2600, later: 3600, reduced: 2600 },
  // Flames rise above their stroke: it runs low in the tile, a roaring fire's lowest.
  baseline: (kind) => (kind === 'roaring' ? 270 : 200),
  sheet: { cols: 3, length: 240, inset: 40 },
});
