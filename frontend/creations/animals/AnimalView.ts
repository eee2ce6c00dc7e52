import { Graphics, type Container } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { LivingView, type AnimalFrame } from './LivingView';
import { ownClock } from './motion';
import { scriptAt, type BehaviourScript, type ScriptPlay, type StepEase } from './script';

export type { AnimalFrame } from './LivingView';

/** What every pooled creature keeps across frames: its Graphics. */
export interface CreatureState {
  readonly shape: Graphics;
}

/**
 * The scheme of the land animals: the ground layer (prints, trails) lies
 * below a pool of creatures that only grows; a kind either redraws its
 * creature's Graphics or poses a rig of parts drawn once (`shown`); records
 * beyond the layout's count are hidden.
 */
export abstract class AnimalView<Layout, State extends CreatureState> extends LivingView<Layout> {
  /** Creatures, their leaps, arcs and tracks stay this close to the stroke, px. */
  get reach(): number {
    return 140;
  }
  protected readonly pool: State[] = [];
  /** The presence and own clock, s, of the creature `playScript` played last. */
  protected readonly now = { presence: 0, s: 0 };

  constructor(stroke: Stroke, build: (stroke: Stroke) => Layout) {
    super(stroke, build);
    this.container.addChild(this.ground);
  }

  /**
   * Shows `root` at the presence of a creature born at `bornAt` ms, faded in
   * over `fadeMs`, and plays `script` on its own clock, `lag` s behind, into
   * `playNow`; nothing while it is not yet born. Its presence and clock are
   * left in `now`.
   */
  protected playScript(root: Container, bornAt: number, fadeMs: number, script: BehaviourScript, frame: AnimalFrame, ease?: StepEase, lag = 0): ScriptPlay | undefined {
    const age = frame.elapsed - bornAt;
    const presence = this.presence(age, fadeMs);
    root.visible = presence > 0;
    if (!root.visible) return undefined;
    this.now.presence = presence;
    this.now.s = ownClock(age, frame.reduced);
    return scriptAt(script, this.now.s, lag, ease, this.playNow);
  }

  /** The pooled record of creature i, made (and put over the others) on first use. */
  protected creature(i: number): State {
    while (this.pool.length <= i) {
      const state = this.makeState(new Graphics());
      this.container.addChild(this.shown(state));
      this.pool.push(state);
    }
    return this.pool[i]!;
  }

  /** Hides the pooled records from `count` on. */
  protected hideFrom(count: number): void {
    for (let i = count; i < this.pool.length; i += 1) this.shown(this.pool[i]!).visible = false;
  }

  /** Puts the creatures back in the container from the last to the first, so the leader is drawn in front. */
  protected leaderInFront(count: number): void {
    for (let i = Math.min(count, this.pool.length) - 1; i >= 0; i -= 1) this.container.addChild(this.shown(this.pool[i]!));
  }

  /** What shows a creature in the container: its Graphics, or a kind's rig of parts round it. */
  protected shown(state: State): Container {
    return state.shape;
  }

  protected abstract makeState(shape: Graphics): State;
}
