import type { KindSounds } from '../creations/contract/KindManifest';
import { effectOf } from '../model/effectNames';
import type { CreationKind, MaterialId } from '../model/materialIds';
import { clamp } from '../model/clamp';
import { seededRandom } from '../model/seededRandom';
import type { WorldId } from '../model/worldIds';
import { FigureScore, pickFrom } from './FigureScore';
import { audioFigureVoices, type FigureVoices } from './FigureVoices';
import { kindFigure } from './kindFigures';
import { soundKind } from './soundCatalogue';
import type { SoundRoom } from './soundRoom';
import { worldMusic } from './worldMusic';

const liftChoices = [0, 0, 1, -1, 2];
/** The loudness of every effect material's figure. */
const effectFigureLevel = 0.55;
/** The pace, s, at which figures play at their written tempo. */
const writtenPaceS = 0.11;

/**
 * Plays a material's birth figure on `voicesAt(shift)`, whose degrees are
 * moved by the figure's lift. Strength 0 to 1; seed the stroke's; variant the
 * engine's counter for the material; `kinds` the families' levels and figures.
 */
export function scoreCreationFigure(
  kinds: KindSounds,
  voicesAt: (shift: number) => FigureVoices,
  world: WorldId,
  material: MaterialId,
  strength: number,
  seed: number,
  variant: number,
): void {
  if (soundKind(material) !== null) return;
  const effect = effectOf(material) !== undefined;
  const sound = effect ? undefined : kinds[material as CreationKind];
  const figure = sound && kindFigure(material as CreationKind, sound.figure);
  if (!effect && !figure) return;
  const music = worldMusic[world];
  const rnd = seededRandom((31 * seed + variant) >>> 0 || 1);
  const base = effect ? effectFigureLevel : (sound?.soundLevel ?? 0);
  const level = base * (0.6 + 0.4 * clamp(strength)) * (0.88 + 0.24 * rnd());
  const tempo = clamp((music.pace / writtenPaceS) ** 0.6, 0.75, 1.5) * (0.9 + 0.2 * rnd());
  const lift = music.lift + pickFrom(liftChoices, variant, rnd);
  const score = new FigureScore(voicesAt(lift), rnd, variant, level, tempo, music);
  if (figure) figure(score);
  // Effects: a faint rumble far below the sparkles' usual band.
  else score.burst(4, 0, 9, 16, 0.35, 0.4);
}

export function creationFigure(
  kinds: KindSounds,
  context: BaseAudioContext,
  room: SoundRoom,
  world: WorldId,
  material: MaterialId,
  start: number,
  strength: number,
  seed: number,
  variant: number,
): void {
  scoreCreationFigure(kinds, (shift) => audioFigureVoices(context, room, world, start, shift), world, material, strength, seed, variant);
}
