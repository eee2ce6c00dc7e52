// The picture page of the woods, the leaf litter and the mushrooms.
import { groundViews } from '../../frontend/creations/grounds/groundViews';
import { showFamilyPictures } from '../familyPicturePage';

const kinds = ['log', 'stump', 'driftwood', 'twigs', 'planks', 'bark', 'leaves', 'petals', 'seeds', 'mushrooms'] as const;

showFamilyPictures({
  views: Object.fromEntries(kinds.map((kind) => [kind, groundViews[kind]])),
  tile: { w: 320, h: 180 },
  // Petals drift down for up to 6.5 s and seedlings finish sprouting within 9 s of their grain.
  caseMs: { growing: 420, settled: 10_000, later: 11_000, reduced: 10_000 },
  baseline: () => 110,
  sheet: { cols: 4, length: 240, inset: 40 },
});
