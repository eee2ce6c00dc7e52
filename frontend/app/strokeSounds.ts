import type { StrokeSounds } from '../creations/brushes/StrokeSounds';
import { soundRecipe } from '../sound/soundCatalogue';
import { soundStart } from '../sound/soundStart';
import { strokePhrase } from '../sound/strokePhrase';

/** What the sound stroke views learn from the sound engine: the phrase heard, its start and the ink. */
export const strokeSounds: StrokeSounds = {
  phrase: strokePhrase,
  soundStart,
  colour: (material) => soundRecipe(material)?.colour,
};
