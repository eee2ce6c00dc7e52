// A contact sheet of labelled thumbnails, as the picture pages save them.

export interface SheetCell {
  readonly w: number;
  readonly h: number;
  /** height of the label strip above each picture, px */
  readonly label: number;
}

/** Lays `pictures` out `cols` to a row, each under its label, on a dark sheet; a PNG data URL. */
export function contactSheet(pictures: readonly HTMLCanvasElement[], labels: readonly string[], cols: number, cell: SheetCell, font = '14px sans-serif'): string {
  const sheet = document.createElement('canvas');
  sheet.width = cols * cell.w;
  sheet.height = Math.ceil(pictures.length / cols) * (cell.h + cell.label);
  const s = sheet.getContext('2d')!;
  s.fillStyle = '#222222';
  s.fillRect(0, 0, sheet.width, sheet.height);
  s.font = font;
  pictures.forEach((picture, i) => {
    const x = (i % cols) * cell.w;
    const y = Math.floor(i / cols) * (cell.h + cell.label);
    s.drawImage(picture, x, y + cell.label, cell.w, cell.h);
    s.fillStyle = '#ffffff';
    s.fillText(labels[i] ?? '', x + 6, y + cell.label - 5);
  });
  return sheet.toDataURL('image/png');
}

export interface TileGrid {
  readonly cols: number;
  readonly w: number;
  readonly h: number;
}

/**
 * Labels the tiles of a picture painted as a grid, `cols` to a row: each id in white on a dark
 * strip in its tile's top left, and each tile outlined in `outline`.
 */
export function labelTiles(shot: HTMLCanvasElement, labels: readonly string[], grid: TileGrid, outline: string, font = '14px sans-serif'): void {
  const g = shot.getContext('2d')!;
  g.font = font;
  const strip = Math.round(parseFloat(font) * 1.4);
  labels.forEach((label, i) => {
    const x = (i % grid.cols) * grid.w;
    const y = Math.floor(i / grid.cols) * grid.h;
    g.fillStyle = 'rgba(0,0,0,0.6)';
    g.fillRect(x, y, g.measureText(label).width + 12, strip);
    g.fillStyle = '#fff';
    g.fillText(label, x + 6, y + strip - 5);
    g.strokeStyle = outline;
    g.strokeRect(x + 0.5, y + 0.5, grid.w - 1, grid.h - 1);
  });
}
