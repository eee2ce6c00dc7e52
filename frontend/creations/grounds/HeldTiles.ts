import { Container, Graphics, Rectangle, type GraphicsContext } from 'pixi.js';
import { HeldPictures } from '../drawing/HeldPicture';

/** A tile is at most this wide and high, px: a long stroke's picture is held as a run of tiles along it. */
const mostTile = 192;
/** Kept around each shape's box when finding the tiles it touches, px: its antialiased edge. */
const edge = 2;

/** The box of each fill or stroke of a drawing, strokes widened by their width. */
function shapeBoxes(context: GraphicsContext, each: (x0: number, y0: number, x1: number, y1: number) => void): void {
  for (const instruction of context.instructions) {
    if (instruction.action === 'texture') {
      const { dx, dy, dw, dh } = instruction.data;
      each(dx, dy, dx + dw, dy + dh);
      continue;
    }
    if (instruction.action === 'cut') continue;
    const box = instruction.data.path.bounds;
    if (!box.isValid) continue;
    const pad = edge + (instruction.action === 'stroke' ? instruction.data.style.width : 0);
    each(box.minX - pad, box.minY - pad, box.maxX + pad, box.maxY + pad);
  }
}

/**
 * A finished drawing kept as textures of the tiles of its box that it draws
 * on, each tile drawing the whole drawing (one shared context) cut to its own
 * rectangle, so the tiles side by side show the drawing as it was, however
 * its shapes overlap; a long band costs the pixels along it, not its whole box.
 */
export class HeldTiles {
  readonly node = new Container();
  private readonly pictures = new HeldPictures(Math.SQRT2);

  /** Shows `context` as held tiles in place of whatever was held before. */
  hold(context: GraphicsContext): void {
    this.drop();
    const box = context.bounds;
    if (!box.isValid || box.width <= 0 || box.height <= 0) return;
    const x0 = Math.floor(box.minX) - edge;
    const y0 = Math.floor(box.minY) - edge;
    const width = Math.ceil(box.maxX) + edge - x0;
    const height = Math.ceil(box.maxY) + edge - y0;
    const cols = Math.ceil(width / mostTile);
    const rows = Math.ceil(height / mostTile);
    const colAt = (i: number) => x0 + Math.round((i * width) / cols);
    const rowAt = (j: number) => y0 + Math.round((j * height) / rows);
    const used = new Uint8Array(cols * rows);
    const colOf = (x: number) => Math.min(cols - 1, Math.max(0, Math.floor(((x - x0) * cols) / width)));
    const rowOf = (y: number) => Math.min(rows - 1, Math.max(0, Math.floor(((y - y0) * rows) / height)));
    shapeBoxes(context, (ax, ay, bx, by) => {
      for (let j = rowOf(ay); j <= rowOf(by); j += 1) for (let i = colOf(ax); i <= colOf(bx); i += 1) used[j * cols + i] = 1;
    });
    for (let j = 0; j < rows; j += 1) {
      for (let i = 0; i < cols; i += 1) {
        if (!used[j * cols + i]) continue;
        const tile = new Container();
        tile.boundsArea = new Rectangle(colAt(i), rowAt(j), colAt(i + 1) - colAt(i), rowAt(j + 1) - rowAt(j));
        tile.addChild(new Graphics(context));
        this.node.addChild(tile);
      }
    }
    this.follow();
  }

  /**
   * Holds the tiles again at the scale they are now seen at; allocates
   * nothing while that stays. A tile not held (under a mask)
   * draws the whole drawing directly, so then the first tile alone shows.
   */
  follow(): void {
    const tiles = this.node.children;
    let held = true;
    for (let i = 0; i < tiles.length; i += 1) {
      this.pictures.hold(tiles[i]!, true);
      held &&= tiles[i]!.isCachedAsTexture;
    }
    for (let i = 1; i < tiles.length; i += 1) if (tiles[i]!.visible !== held) tiles[i]!.visible = held;
  }

  /** Removes the tiles; the shared drawing itself is left alone. */
  drop(): void {
    for (const tile of this.node.removeChildren()) tile.destroy({ children: true });
  }

  /** How many tiles hold the drawing. */
  get count(): number {
    return this.node.children.length;
  }
}
