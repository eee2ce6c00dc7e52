import type { Scene } from './Scene';
import type { FinishId } from './finishIds';
import type { MoodId } from './moodIds';
import type { Surface } from './Surface';
import type { WorldId } from './worldIds';

/**
 * Everything of a world but its strokes. The maps are keyed by scene-part id
 * (outside text), so they are Maps; a change makes new maps.
 */
export interface WorldFrame {
  /** world px */
  readonly width: number;
  readonly height: number;
  readonly world: WorldId;
  /** part id to a legacy whole finish */
  readonly scenery: ReadonlyMap<string, FinishId>;
  /** part id to its surface */
  readonly surfaces: ReadonlyMap<string, Surface>;
  /** never `natural` */
  readonly mood: MoodId | undefined;
  readonly scene: Scene | undefined;
}

export type FrameKey = keyof WorldFrame;

export const frameKeys: readonly FrameKey[] = ['width', 'height', 'world', 'scenery', 'surfaces', 'mood', 'scene'];

/** The keys of a frame that a change sets, before and after. */
export interface FrameChange {
  readonly before: Partial<WorldFrame>;
  readonly after: Partial<WorldFrame>;
}

/** The keys whose values differ by identity, or undefined when none do. */
export function frameDiff(before: Partial<WorldFrame>, after: Partial<WorldFrame>): FrameChange | undefined {
  const b: Record<string, unknown> = {};
  const a: Record<string, unknown> = {};
  let any = false;
  for (const key of frameKeys) {
    if (!(key in before) && !(key in after)) continue;
    if (before[key] === after[key]) continue;
    b[key] = before[key];
    a[key] = after[key];
    any = true;
  }
  return any ? { before: b as Partial<WorldFrame>, after: a as Partial<WorldFrame> } : undefined;
}
