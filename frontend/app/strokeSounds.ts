import type { StrokeSounds } from '../creations/brushes/StrokeSounds';
import { soundRecipe } from '../sound/soundCatalogue';
import type { SoundStarts } from '../sound/SoundStarts';
import { strokePhrase } from '../sound/strokePhrase';

/** What the sound stroke views learn from the sound engine: the phrase heard, its start in `starts` and the ink. */
export function strokeSounds(starts: SoundStarts): StrokeSounds {
  return {
    phrase: strokePhrase,
    soundStart: (stroke) => starts.soundStart(stroke),
    colour: (material) => soundRecipe(material)?.colour,
  };
}
