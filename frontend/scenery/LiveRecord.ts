import type { Container } from 'pixi.js';
import type { Life, Wake } from '../model/Scene';

/** The moving state of one scene item with life, wake or pulse. */
export interface LiveRecord {
  readonly node: Container;
  /** The lit shapes whose opacity follows the wake, if any. */
  readonly lit: Container | undefined;
  /** Home position, world px, and home rotation. */
  readonly x: number;
  readonly y: number;
  readonly rotation: number;
  /** 0 to 2π. */
  readonly phase: number;
  readonly life: Life | undefined;
  readonly wake: Wake | undefined;
  /** Breathing rate of a light; 0 when absent. */
  readonly pulse: number;
  /** The light's own opacity, else 1. */
  readonly base: number;
  /** Drift start, 0 to 2.2 x width px. */
  readonly startX: number;
  /** Whether the item is answering strokes. */
  on: boolean;
}
