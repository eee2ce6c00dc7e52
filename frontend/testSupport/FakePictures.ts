import type { PaintPicture, PictureMaker } from '../finishes/paintPicture';

/** A picture as a grid of pixels, each either clear or a "#rrggbb" colour. */
export class FakePicture implements PaintPicture<FakePicture> {
  readonly texture = this;
  readonly cells: (string | undefined)[];
  stamps = 0;
  refreshes = 0;
  destroyed = false;

  constructor(
    readonly width: number,
    readonly height: number,
  ) {
    this.cells = new Array<string | undefined>(width * height).fill(undefined);
  }

  fill(colour: string): void {
    this.cells.fill(colour);
  }

  clear(): void {
    this.cells.fill(undefined);
  }

  stamp(x: number, y: number, rx: number, ry: number, tint: string): void {
    this.stamps += 1;
    const value = tint === 'erase' ? undefined : tint;
    for (let py = Math.max(0, Math.floor(y - ry)); py < Math.min(this.height, Math.ceil(y + ry)); py += 1) {
      for (let px = Math.max(0, Math.floor(x - rx)); px < Math.min(this.width, Math.ceil(x + rx)); px += 1) {
        if (((px + 0.5 - x) / rx) ** 2 + ((py + 0.5 - y) / ry) ** 2 <= 1) this.cells[py * this.width + px] = value;
      }
    }
  }

  /** The colour at (u, v) in fractions of the picture. */
  at(u: number, v: number): string | undefined {
    return this.cells[Math.floor(v * this.height) * this.width + Math.floor(u * this.width)];
  }

  refresh(): void {
    this.refreshes += 1;
  }

  destroy(): void {
    this.destroyed = true;
  }
}

/** A maker that remembers every picture it made. */
export function fakePictures(): PictureMaker<FakePicture> & { made: FakePicture[]; live: () => number } {
  const made: FakePicture[] = [];
  const make = (width: number, height: number) => {
    const picture = new FakePicture(width, height);
    made.push(picture);
    return picture;
  };
  return Object.assign(make, { made, live: () => made.filter((p) => !p.destroyed).length });
}
