import type { Container } from 'pixi.js';
import type { SceneItem } from '../model/Scene';

/**
 * Items of at least this many shapes are shown from a texture of their own:
 * their overlapping translucent shapes (a cloud's puffs, a sun's rings) then
 * fill the window once a frame instead of once per shape.
 */
const texturedShapes = 4;
/** A texture side past this many px is not worth its memory; the item is drawn as shapes. */
const textureSidePx = 2048;

/**
 * Whether an item's picture stays as built, so that it can be shown from a
 * texture: it may move, turn and scale, but it has no lit shapes and no
 * wake, and its life changes no opacity (twinkle and rise do).
 */
export function drawnOnce(item: Extract<SceneItem, { t: 'group' | 'scatter' }>): boolean {
  if (item.items.length < texturedShapes || item.lit?.length || item.wake) return false;
  return !item.life?.twinkle && !item.life?.rise;
}

/**
 * The scene nodes shown from textures of their own. Each texture is drawn at
 * the node's size on the screen; a node that carries a filter, or holds one
 * that does (a finish or the eraser's mask), is drawn as shapes again while
 * the filter stays, since a texture would not show it change.
 */
export class SceneTextures {
  private nodes = new Set<Container>();
  private readonly drawnLive = new Set<Container>();
  /** screen px per world px */
  private scale = 1;

  /** `layers`: the containers in world px that the nodes sit in. */
  constructor(private readonly layers: readonly Container[]) {}

  /** Takes the nodes of a new layout and shows them from textures. */
  reset(nodes: readonly Container[]): void {
    this.nodes = new Set(nodes);
    this.drawnLive.clear();
    for (const node of this.nodes) this.cache(node);
  }

  /** The screen px per world px the textures are drawn for; a change draws them again. */
  setScale(scale: number): void {
    if (!(scale > 0) || scale === this.scale) return;
    this.scale = scale;
    for (const node of this.nodes) if (!this.drawnLive.has(node)) this.cache(node);
  }

  /** Draws as shapes the nodes that carry or hold a filtered node, and the rest from textures. */
  showFiltered(filtered: Iterable<Container>): void {
    if (this.nodes.size === 0) return;
    let live: Set<Container> | undefined;
    for (const node of filtered) {
      for (let at: Container | null = node; at; at = at.parent) {
        if (this.nodes.has(at)) (live ??= new Set()).add(at);
      }
    }
    // the usual frame: no filter on the scene and none before, nothing to change or allocate
    if (!live && this.drawnLive.size === 0) return;
    for (const node of this.nodes) {
      if (node.destroyed) continue;
      const wasLive = this.drawnLive.has(node);
      if ((live?.has(node) ?? false) === wasLive) continue;
      if (wasLive) {
        this.drawnLive.delete(node);
        this.cache(node);
      } else {
        this.drawnLive.add(node);
        node.cacheAsTexture(false);
      }
    }
  }

  private cache(node: Container): void {
    if (node.isCachedAsTexture) node.cacheAsTexture(false);
    // screen px per unit of the node's own drawing: its scale and a scatter copy's scatter, up to the layer
    let scale = this.scale;
    for (let at: Container | null = node; at && !this.layers.includes(at); at = at.parent) scale *= Math.abs(at.scale.x);
    const bounds = node.getLocalBounds();
    const side = Math.max(bounds.width, bounds.height) * scale;
    if (!(side > 0) || side > textureSidePx) return;
    node.cacheAsTexture({ resolution: scale, antialias: true });
  }
}
