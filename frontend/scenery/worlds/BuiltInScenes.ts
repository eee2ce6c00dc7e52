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

/** The built-in scenes, each built the first time it is asked for: a world not shown costs nothing at start. */
export class BuiltInScenes {
  private readonly built = new Map<WorldId, Scene>();

  /** One built-in scene, the same object on every call. */
  scene(id: WorldId): Scene {
    let scene = this.built.get(id);
    if (!scene) {
      scene = worldGenerators[id]();
      this.built.set(id, scene);
    }
    return scene;
  }

  /** All fourteen built-in scenes. */
  all(): Readonly<Record<WorldId, Scene>> {
    return Object.fromEntries(Object.keys(worldGenerators).map((id) => [id, this.scene(id as WorldId)])) as Record<WorldId, Scene>;
  }
}
