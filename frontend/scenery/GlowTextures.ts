import { Texture } from 'pixi.js';
import { radialCanvas } from '../platform/radialCanvas';

/** Side of a glow texture, px. */
const glowTexturePx = 128;

/** A 128 px canvas with a soft round glow of the light text "r,g,b". */
export function paintGlowCanvas(lightText: string): HTMLCanvasElement {
  return radialCanvas(glowTexturePx, [
    [0, `rgba(${lightText},1)`],
    [0.4, `rgba(${lightText},0.5)`],
    [0.75, `rgba(${lightText},0.12)`],
    [1, `rgba(${lightText},0)`],
  ]);
}

/** One glow texture per light text, shared by every glow of that colour in one scene; the scene frees them. */
export class GlowTextures {
  private readonly made = new Map<string, { texture: Texture; canvas: HTMLCanvasElement }>();

  /** The glow of the light text "r,g,b" and the canvas it was painted from. */
  glow(lightText: string): { texture: Texture; canvas: HTMLCanvasElement } {
    const cached = this.made.get(lightText);
    if (cached && !cached.texture.destroyed) return cached;
    const canvas = paintGlowCanvas(lightText);
    const made = { texture: Texture.from(canvas), canvas };
    this.made.set(lightText, made);
    return made;
  }

  /** Whether `texture` is one of these glows, which outlive the nodes that show them. */
  owns(texture: Texture): boolean {
    for (const made of this.made.values()) if (made.texture === texture) return true;
    return false;
  }

  destroy(): void {
    for (const made of this.made.values()) made.texture.destroy(true);
    this.made.clear();
  }
}
