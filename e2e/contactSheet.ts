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
