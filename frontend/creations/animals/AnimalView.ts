import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { CreationView, Environment } from '../contract/CreationView';
import { revealedCount } from './motion';

/** What every pooled creature keeps across frames: its Graphics. */
export interface CreatureState {
  readonly shape: Graphics;
}

/** One frame's clocks as the kinds read them. */
export interface AnimalFrame {
  /** Stroke ms since the stroke's start. */
  readonly elapsed: number;
  /** World time, s. */
  readonly t: number;
  /** The frame step, s: 0 on the first update, at most 0.1. */
  readonly dt: number;
  readonly reduced: boolean;
  /** Points revealed so far. */
  readonly revealed: number;
}

/**
 * The scheme every animal shares: the layout is rebuilt when the point
 * count changes; the ground layer (prints, trails) lies below a pool of
 * creature Graphics that only grows, each redrawn every frame; records
 * beyond the layout's count are hidden.
 */
export abstract class AnimalView<Layout, State extends CreatureState> implements CreationView {
  readonly container = new Container();
  /** Creatures, their arcs and tracks stay this close to the stroke, px. */
  readonly reach = 110;
  /** Prints and trails, below the creatures. */
  protected readonly ground = new Graphics();
  protected environmentOf: Environment | null = null;
  protected layout: Layout;
  protected readonly pool: State[] = [];
  private pointCount = -1;
  private last: number | undefined;
  private groundKey = '';

  constructor(
    protected readonly stroke: Stroke,
    private readonly build: (stroke: Stroke) => Layout,
  ) {
    this.layout = build(stroke);
    this.pointCount = stroke.points.length;
    this.container.addChild(this.ground);
  }

  environment(env: Environment): void {
    this.environmentOf = env;
  }

  /** Wetness 0 to 1 at a world point; 0 before any environment came. */
  protected moisture(x: number, y: number): number {
    return this.environmentOf ? clamp(this.environmentOf.moisture(x, y)) : 0;
  }

  update(strokeTime: number, worldTime: number, reducedMotion: boolean): void {
    if (this.stroke.points.length !== this.pointCount) {
      this.pointCount = this.stroke.points.length;
      this.layout = this.build(this.stroke);
    }
    const dt = this.last === undefined ? 0 : Math.min(0.1, Math.max(0, (strokeTime - this.last) / 1000));
    this.last = strokeTime;
    const elapsed = strokeTime - this.stroke.startedAt;
    const frame: AnimalFrame = { elapsed, t: worldTime, dt, reduced: reducedMotion, revealed: revealedCount(this.stroke.points, elapsed) };
    // Prints change only with new points and the ground's wetness: redrawn then, and twice a second for the wetness.
    const key = `${frame.revealed} ${reducedMotion} ${this.environmentOf ? Math.floor(elapsed / 500) : -1}`;
    if (this.groundMoves() || key !== this.groundKey) {
      this.groundKey = key;
      this.ground.clear();
      this.drawGround(this.ground, frame);
    }
    this.drawCreatures(frame);
  }

  /** The pooled record of creature i, made (and put over the others) on first use. */
  protected creature(i: number): State {
    while (this.pool.length <= i) {
      const state = this.makeState(new Graphics());
      this.container.addChild(state.shape);
      this.pool.push(state);
    }
    return this.pool[i]!;
  }

  /** Hides the pooled records from `count` on. */
  protected hideFrom(count: number): void {
    for (let i = count; i < this.pool.length; i += 1) this.pool[i]!.shape.visible = false;
  }

  /** Puts the creatures back in the container from the last to the first, so the leader is drawn in front. */
  protected leaderInFront(count: number): void {
    for (let i = Math.min(count, this.pool.length) - 1; i >= 0; i -= 1) this.container.addChild(this.pool[i]!.shape);
  }

  /** Whether the ground layer changes every frame (leaves that sway, dust that twinkles). */
  protected groundMoves(): boolean {
    return false;
  }

  protected abstract makeState(shape: Graphics): State;
  protected abstract drawGround(g: Graphics, frame: AnimalFrame): void;
  protected abstract drawCreatures(frame: AnimalFrame): void;

  destroy(): void {
    this.container.destroy({ children: true });
  }
}
