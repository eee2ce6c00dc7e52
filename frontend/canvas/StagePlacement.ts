import type { ApplicationOptions } from 'pixi.js';
import type { SceneView } from '../scenery/SceneView';

/** Where the world sits this frame: its corner on the stage and its scale, with the view's pan. */
export interface WorldPlace {
  readonly x: number;
  readonly y: number;
  /** world px to stage px */
  readonly scale: number;
  /** the Move view's pan, stage px */
  readonly panX: number;
  /** the stage size, px */
  readonly width: number;
  readonly height: number;
}

/** How a stage fits where it is drawn: the window's host element, or a fixed-size copy. */
export interface StagePlacement {
  /** the stage size now, px */
  width(): number;
  height(): number;
  readonly renderer: Partial<ApplicationOptions>;
  /** frames a second the ticker runs at */
  readonly maxFps: number;
  /** whether an empty, unlocked document takes the stage's size */
  readonly sizesDocument: boolean;
  /** whether the hidden scenes are laid out too, so a change of world shows at once */
  readonly laysOutHiddenScenes: boolean;
  /** whether the graph sits in a layer of its own under the stage, so overlays above it escape its filters */
  readonly overlays: boolean;
  /** whether the page shows the sky under the drawing surface while nothing filters the stage */
  readonly skyInPage: boolean;
  /** places a scene's backdrop for the world's place */
  placeBackdrop(scene: SceneView, place: WorldPlace): void;
}

/** The window's canvas: the host's client size at the screen's density, capped at 2. */
export function screenPlacement(host: HTMLElement): StagePlacement {
  return {
    width: () => Math.max(1, host.clientWidth),
    height: () => Math.max(1, host.clientHeight),
    renderer: { resolution: Math.min(globalThis.devicePixelRatio || 1, 2), autoStart: true, preserveDrawingBuffer: false },
    maxFps: 60,
    sizesDocument: true,
    // A change of world lays out the new scene in the same relayout, so hidden ones can wait.
    laysOutHiddenScenes: false,
    overlays: false,
    skyInPage: true,
    placeBackdrop(scene, place) {
      scene.backdrop.position.x = place.panX;
      if (scene.background) scene.background.position.x = -place.panX;
    },
  };
}

/** An off-screen copy of a fixed size; its context stays readable after it draws, for the capture. */
export function copyPlacement(width: number, height: number): StagePlacement {
  return {
    width: () => width,
    height: () => height,
    renderer: { resolution: 1, autoStart: false, preserveDrawingBuffer: true },
    maxFps: 30,
    sizesDocument: false,
    laysOutHiddenScenes: false,
    overlays: true,
    skyInPage: false,
    placeBackdrop(scene, place) {
      const s = place.scale;
      scene.backdrop.scale.set(s);
      scene.backdrop.position.set(place.x, place.y);
      if (scene.background) {
        scene.background.position.set(-place.x / s, -place.y / s);
        scene.background.width = place.width / s;
        scene.background.height = place.height / s;
      }
    },
  };
}
