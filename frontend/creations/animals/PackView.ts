import { Container, type Graphics } from 'pixi.js';
import { AnimalView, type AnimalFrame, type CreatureState } from './AnimalView';
import { approach, placeWalker } from './motion';
import { groundSpeed, newPlay, type ScriptPlay } from './script';
import type { Member, Pack } from './wolfLayout';

export interface MemberState extends CreatureState {
  gait: number;
  shift: number;
  sway: number;
  mouth: number;
  flag: number;
  head: number;
  /** The member's parts; its Graphics lies first, for what a kind reshapes. */
  readonly root: Container;
  /** The coat the parts were drawn in; -1 before they are. */
  coat: number;
}

/** What a pack kind draws one member with. */
export interface MemberFrame<M extends Member> {
  readonly member: M;
  readonly index: number;
  readonly state: MemberState;
  readonly play: ScriptPlay;
  /** Own clock, s. */
  readonly s: number;
  /** Ground speed, px/s. */
  readonly v: number;
  readonly presence: number;
  readonly frame: AnimalFrame;
}

/**
 * A group on one script: member i plays it `lag` s behind and trails the
 * leader along the stroke; the leader is drawn in front.
 */
export abstract class PackView<M extends Member, L extends Pack<M>> extends AnimalView<L, MemberState> {
  protected abstract readonly fadeMs: number;
  /** The ground-speed window, s. */
  protected readonly speedWindow: number = 0.08;
  /** The member frame handed to the kind, filled again for each member. */
  private readonly memberNow: { -readonly [K in keyof MemberFrame<M>]: MemberFrame<M>[K] } = {
    member: undefined as unknown as M,
    index: 0,
    state: undefined as unknown as MemberState,
    play: newPlay(),
    s: 0,
    v: 0,
    presence: 0,
    frame: undefined as unknown as AnimalFrame,
  };

  protected makeState(shape: Graphics): MemberState {
    const root = new Container();
    root.addChild(shape);
    return { shape, gait: 0, shift: 0, sway: 0, mouth: 0, flag: 0, head: 0, root, coat: -1 };
  }

  protected override shown(state: MemberState): Container {
    return state.root;
  }

  /** The member's trailing offset behind the leader, px along its facing. */
  protected abstract trail(member: M, index: number): number;
  /** The gait's length unit: the phase advances by dt v / (size g 0.7). */
  protected abstract gaitUnit(play: ScriptPlay): number;
  /** How far the member is lifted above the ground, px. */
  protected abstract lift(m: MemberFrame<M>): number;
  /** Poses the member's parts (in `m.state.root`, made on first use) for this frame. */
  protected abstract poseMember(m: MemberFrame<M>): void;

  protected drawCreatures(frame: AnimalFrame): void {
    const { script, members } = this.layout;
    const { dt, reduced } = frame;
    const m = this.memberNow;
    // Every member is played into the same buffers, in the same frame.
    m.play = this.playNow;
    m.frame = frame;
    for (let index = 0; index < members.length; index += 1) {
      const member = members[index]!;
      const state = this.creature(index);
      const g = state.root;
      const play = this.playScript(g, member.bornAt, this.fadeMs, script, frame, undefined, member.lag);
      if (!play) continue;
      const { presence, s } = this.now;
      const target = -play.facing * this.trail(member, index);
      state.shift = reduced ? target : approach(state.shift, target, 1.5, dt);
      const v = groundSpeed(this.stroke, script, s, reduced, this.playScratch, member.lag, state.shift, this.speedWindow);
      const unit = member.size * this.gaitUnit(play) * 0.7;
      if (unit > 0) state.gait += (dt * v) / unit;
      m.member = member;
      m.index = index;
      m.state = state;
      m.s = s;
      m.v = v;
      m.presence = presence;
      placeWalker(g, this.stroke, this.here, play.d + state.shift, play.facing, member.size * (0.6 + 0.4 * presence), this.lift(m));
      this.poseMember(m);
    }
    this.hideFrom(members.length);
    this.leaderInFront(members.length);
  }
}
