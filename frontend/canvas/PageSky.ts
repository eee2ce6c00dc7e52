import type { Sprite } from 'pixi.js';
import type { SceneGeometry } from '../scenery/SceneGeometry';

/**
 * The active scene's sky shown by the page under the transparent drawing
 * surface, instead of as a window-sized quad in every render: under software
 * GL that quad alone costs about as much as the rest of an idle frame. The
 * sky's sprite comes back into the graph whenever the stage is filtered (a
 * mood or a screen effect grades the sky too) and while a picture is taken
 * from the graph.
 */
export class PageSky {
  private shown: HTMLCanvasElement | undefined;
  private sprite: Sprite | undefined;
  private inGraph = 0;

  constructor(
    private readonly host: HTMLElement,
    private readonly surface: HTMLCanvasElement,
  ) {
    // the surface stacks above the sky, which sits at the host's corner
    surface.style.position = 'relative';
    if (getComputedStyle(host).position === 'static') host.style.position = 'relative';
  }

  /** Shows `background` (a scene's sky sprite, or none, whose picture `geometry` holds) from the page, unless `filtered`. */
  sync(background: Sprite | undefined, geometry: SceneGeometry, filtered: boolean): void {
    const picture = background && !background.destroyed ? geometry.recordedPicture(background)?.canvas : undefined;
    if (this.sprite && this.sprite !== background && !this.sprite.destroyed) this.sprite.visible = true;
    this.sprite = background;
    const fromPage = picture !== undefined && !filtered;
    if (background && !background.destroyed) background.visible = !fromPage || this.inGraph > 0;
    this.place(fromPage ? picture : undefined);
  }

  /** Runs `draw` with the sky in the graph, for pictures taken from it. */
  withSkyInGraph<T>(draw: () => T): T {
    const sprite = this.sprite && !this.sprite.destroyed ? this.sprite : undefined;
    const was = sprite?.visible;
    this.inGraph += 1;
    if (sprite) sprite.visible = true;
    try {
      return draw();
    } finally {
      this.inGraph -= 1;
      if (sprite && was !== undefined) sprite.visible = was;
    }
  }

  private place(picture: HTMLCanvasElement | undefined): void {
    if (picture === this.shown) return;
    this.shown?.remove();
    this.shown = picture;
    if (!picture) return;
    const style = picture.style;
    style.position = 'absolute';
    style.inset = '0';
    style.width = '100%';
    style.height = '100%';
    style.display = 'block';
    style.pointerEvents = 'none';
    this.host.insertBefore(picture, this.surface);
  }

  destroy(): void {
    this.place(undefined);
    if (this.sprite && !this.sprite.destroyed) this.sprite.visible = true;
    this.sprite = undefined;
  }
}
