import { effectOf } from '../model/effectNames';
import type { CreationKind, MaterialId } from '../model/materialIds';
import { clamp } from '../model/clamp';
import { seededRandom } from '../model/seededRandom';
import type { WorldId } from '../model/worldIds';
import { creationLevels, effectFigureLevel } from './creationLevels';
import { FigureScore, pickFrom } from './FigureScore';
import { audioFigureVoices, type FigureVoices } from './FigureVoices';
import { kindFigures } from './kindFigures';
import { soundKind } from './soundCatalogue';
import type { SoundRoom } from './soundRoom';
import { worldMusic } from './worldMusic';

const liftChoices = [0, 0, 1, -1, 2];
/** The pace, s, at which figures play at their written tempo. */
const writtenPaceS = 0.11;

/**
 * Plays a material's birth figure on `voicesAt(shift)`, whose degrees are
 * moved by the figure's lift. Strength 0 to 1; seed the stroke's; variant the
 * engine's counter for the material.
 */
export function scoreCreationFigure(
  voicesAt: (shift: number) => FigureVoices,
  world: WorldId,
  material: MaterialId,
  strength: number,
  seed: number,
  variant: number,
): void {
  if (soundKind(material) !== null) return;
  const effect = effectOf(material) !== undefined;
  const figure = effect ? undefined : kindFigures.get(material as CreationKind);
  if (!effect && !figure) return;
  const music = worldMusic[world];
  const rnd = seededRandom(((31 * seed + variant) >>> 0) || 1);
  const base = effect ? effectFigureLevel : creationLevels.get(material as CreationKind) ?? 0;
  const level = base * (0.6 + 0.4 * clamp(strength)) * (0.88 + 0.24 * rnd());
  const tempo = clamp((music.pace / writtenPaceS) ** 0.6, 0.75, 1.5) * (0.9 + 0.2 * rnd());
  const lift = music.lift + pickFrom(liftChoices, variant, rnd);
  const score = new FigureScore(voicesAt(lift), rnd, variant, level, tempo, music);
  if (figure) figure(score);
  // Effects: a faint rumble far below the sparkles' usual band.
  else score.burst(4, 0, 9, 16, 0.35, 0.4);
}

export function creationFigure(
  context: BaseAudioContext,
  room: SoundRoom,
  world: WorldId,
  material: MaterialId,
  start: number,
  strength: number,
  seed: number,
  variant: number,
): void {
  scoreCreationFigure((shift) => audioFigureVoices(context, room, world, start, shift), world, material, strength, seed, variant);
}
