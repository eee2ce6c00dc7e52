import { Container, Rectangle, type Geometry, type Mesh, type Shader } from 'pixi.js';
import type { DrawingLayer, LayerReach } from './DrawingLayer';
import { emptyBox, unionBox } from './partBox';
import { drawnChildren, layerFringe, markPartMesh, meetsChild } from './partReach';

/** One stroke's parts in a batch: where they may reach, and the run that draws them once packed. */
export interface RunMember<Run> extends LayerReach {
  /** Tells the members of a layer apart, for the runs to know them. */
  readonly id: number;
  run: Run | undefined;
}

/** One draw call of a batch: the parts of consecutive strokes that no later child between them overlaps. */
export interface PartRun {
  readonly mesh: Mesh<Geometry, Shader>;
  /** Its members with what they hold in it, in order. */
  readonly key: string;
  destroy(): void;
}

/** How a batch makes its runs. */
export interface RunMaker<Member extends RunMember<Run>, Run extends PartRun> {
  /** The key of a run of `members`, which tells whether a run already made holds them as it is. */
  key(members: readonly Member[]): string;
  /** A new run of `members`, its mesh not yet placed; it sets each member's place in it. */
  make(members: readonly Member[], key: string): Run;
}

/** The rectangle round the reach of all the members' parts. */
function boundsOf(members: readonly LayerReach[]): Rectangle {
  const box = emptyBox();
  for (const m of members) unionBox(box, m.box);
  return new Rectangle(box.left, box.top, Math.max(0, box.right - box.left), Math.max(0, box.bottom - box.top));
}

/**
 * The members of one batch of a layer, drawn in runs placed above the
 * strokes they belong to: where a later child of the layer overlaps the
 * parts gathered so far, the run ends before it, so overlapping strokes keep
 * the order they were painted in. The runs are packed again before the layer
 * is drawn, when members came or went or the zoom widened the fringe; a run
 * of the very members it held before is kept and only moved to its place,
 * so that a stroke joining or leaving copies only the parts of the runs it changes.
 */
export class PartRuns<Member extends RunMember<Run>, Run extends PartRun> {
  readonly members = new Set<Member>();
  private list: Run[] = [];
  private dirty = false;
  /** The fringe the runs were packed for, px: a zoom out widens it and packs them again. */
  private packedFringe = 0;
  /** Runs once per render of the layer, before its drawing is packed. */
  private readonly anchor = new Container();

  /** `beforePack` runs at every render of the layer, just before the runs are packed. */
  constructor(
    readonly layer: DrawingLayer,
    private readonly maker: RunMaker<Member, Run>,
    label: string,
    beforePack: () => void,
  ) {
    this.anchor.label = `${label} packing`;
    this.anchor.onRender = () => {
      beforePack();
      this.pack();
    };
    layer.host.addChild(this.anchor);
    // It draws nothing: packing looks past it as it does past the runs.
    markPartMesh(layer, this.anchor);
  }

  /** The runs, in drawing order. */
  get runs(): readonly Run[] {
    return this.list;
  }

  /** Packs the runs again before the layer is next drawn. */
  repack(): void {
    this.dirty = true;
  }

  join(member: Member): void {
    this.members.add(member);
    this.layer.reaches.add(member);
    this.layer.repack();
  }

  /** Takes a member out; false when it was not in. */
  leave(member: Member): boolean {
    if (!this.members.delete(member)) return false;
    this.layer.reaches.delete(member);
    this.layer.repack();
    return true;
  }

  /** Packs the runs again now, when something changed, rather than before the next drawing. */
  pack(): void {
    const layer = this.layer;
    const host = layer.host;
    if (!this.dirty && this.members.size > 0 && layerFringe(host) > this.packedFringe * 1.001) this.dirty = true;
    if (!this.dirty) return;
    this.dirty = false;
    const old = new Map(this.list.map((r) => [r.key, r]));
    this.list = [];
    if (!host.destroyed && this.members.size > 0) {
      const byTop = new Map<Container, Member[]>();
      for (const m of this.members) {
        if (m.top.parent !== host) continue;
        const list = byTop.get(m.top) ?? [];
        list.push(m);
        byTop.set(m.top, list);
      }
      let open: Member[] = [];
      const close = (before: Container | undefined) => {
        if (open.length === 0) return;
        const key = this.maker.key(open);
        const kept = old.get(key);
        if (kept && open.every((m) => m.run === kept)) {
          old.delete(key);
          this.list.push(this.place(kept, open, before));
        } else {
          this.list.push(this.place(this.made(open, key), open, before));
        }
        open = [];
      };
      this.packedFringe = layerFringe(host);
      for (const drawn of drawnChildren(layer, this.packedFringe, this)) {
        // Each member's own boxes, not their union: strokes spread over the world would cover it all.
        if (open.length > 0 && open.some((m) => meetsChild(m, drawn))) close(drawn.child);
        open.push(...(byTop.get(drawn.child) ?? []));
      }
      close(undefined);
    }
    const kept = new Set(this.list);
    for (const m of this.members) if (m.run && !kept.has(m.run)) m.run = undefined;
    for (const run of old.values()) run.destroy();
  }

  private made(members: readonly Member[], key: string): Run {
    const run = this.maker.make(members, key);
    for (const m of members) m.run = run;
    markPartMesh(this.layer, run.mesh);
    return run;
  }

  /** Puts a run before `before`, or last; its mesh's bounds round its members' reach, as the shader places the parts. */
  private place(run: Run, members: readonly Member[], before: Container | undefined): Run {
    run.mesh.boundsArea = boundsOf(members);
    const host = this.layer.host;
    if (run.mesh.parent === host) host.removeChild(run.mesh);
    host.addChildAt(run.mesh, before ? host.getChildIndex(before) : host.children.length);
    return run;
  }

  /** Frees every run; the members left draw nothing. */
  destroy(): void {
    for (const m of this.members) {
      m.run = undefined;
      this.layer.reaches.delete(m);
    }
    this.members.clear();
    for (const run of this.list) run.destroy();
    this.list = [];
    this.anchor.destroy();
  }
}
