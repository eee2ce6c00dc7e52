import type { Scene } from '../../model/Scene';
import type { WorldId } from '../../model/worldIds';
import { blankWorld } from './blankWorld';
import { cavernWorld } from './cavernWorld';
import { dawnWorld } from './dawnWorld';
import { desertWorld } from './desertWorld';
import { dreamscapeWorld } from './dreamscapeWorld';
import { duskWorld } from './duskWorld';
import { islandWorld } from './islandWorld';
import { meadowWorld } from './meadowWorld';
import { mountainsWorld } from './mountainsWorld';
import { nightWorld } from './nightWorld';
import { planetWorld } from './planetWorld';
import { reefWorld } from './reefWorld';
import { tundraWorld } from './tundraWorld';
import { valleyWorld } from './valleyWorld';

/** The generator of each built-in world. */
export const worldGenerators: Readonly<Record<WorldId, () => Scene>> = {
  blank: blankWorld,
  island: islandWorld,
  valley: valleyWorld,
  night: nightWorld,
  planet: planetWorld,
  dreamscape: dreamscapeWorld,
  dawn: dawnWorld,
  dusk: duskWorld,
  cavern: cavernWorld,
  reef: reefWorld,
  desert: desertWorld,
  tundra: tundraWorld,
  mountains: mountainsWorld,
  meadow: meadowWorld,
};

let built: Readonly<Record<WorldId, Scene>> | undefined;

/** The fourteen built-in scenes, built once. */
export function builtInScenes(): Readonly<Record<WorldId, Scene>> {
  built ??= Object.fromEntries(Object.entries(worldGenerators).map(([id, make]) => [id, make()])) as Record<WorldId, Scene>;
  return built;
}
