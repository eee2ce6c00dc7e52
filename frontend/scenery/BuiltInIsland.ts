import { readScene } from '../model/readScene';
import type { Scene } from '../model/Scene';
import type { BuiltInScenes } from './worlds/BuiltInScenes';

/** Tells the built-in island, also as read back from a world file, from any other scene. */
export class BuiltInIsland {
  /** The island as written and as read back, once asked for. */
  private texts: readonly string[] | undefined;
  /** The answer for each scene object already asked about. */
  private readonly answers = new WeakMap<Scene, boolean>();

  constructor(private readonly scenes: BuiltInScenes) {}

  matches(scene: Scene): boolean {
    const island = this.scenes.scene('island');
    if (scene === island) return true;
    let is = this.answers.get(scene);
    if (is === undefined) {
      this.texts ??= [JSON.stringify(island), JSON.stringify(readScene(JSON.parse(JSON.stringify(island))) ?? null)];
      is = this.texts.includes(JSON.stringify(scene));
      this.answers.set(scene, is);
    }
    return is;
  }
}
