/** Side of one field cell, world px. */
export const fieldCellPx = 24;

/** A scalar grid over the world; a cell's value stands for its centre. */
export interface FieldGrid {
  readonly cols: number;
  readonly rows: number;
  /** Row by row, `cols` x `rows`. */
  readonly values: Float32Array;
}

/** An all-zero grid covering a world of the given size in world px. */
export function emptyFieldGrid(width: number, height: number): FieldGrid {
  const cols = Math.max(1, Math.ceil(width / fieldCellPx));
  const rows = Math.max(1, Math.ceil(height / fieldCellPx));
  return { cols, rows, values: new Float32Array(cols * rows) };
}

function cell(grid: FieldGrid, col: number, row: number): number {
  if (col < 0 || row < 0 || col >= grid.cols || row >= grid.rows) return 0;
  return grid.values[row * grid.cols + col] ?? 0;
}

/** Bilinear sample at a world point; cells outside the grid count as 0. */
export function sampleField(grid: FieldGrid, x: number, y: number): number {
  const u = x / fieldCellPx - 0.5;
  const v = y / fieldCellPx - 0.5;
  const c = Math.floor(u);
  const r = Math.floor(v);
  const fu = u - c;
  const fv = v - r;
  const top = cell(grid, c, r) * (1 - fu) + cell(grid, c + 1, r) * fu;
  const bottom = cell(grid, c, r + 1) * (1 - fu) + cell(grid, c + 1, r + 1) * fu;
  return top * (1 - fv) + bottom * fv;
}

/**
 * Calls `visit` for every cell within `radius` cells of the cell holding
 * (x, y), clipped to the grid, with the cell's index and centre.
 */
export function forCellsNear(grid: FieldGrid, x: number, y: number, radius: number, visit: (index: number, cx: number, cy: number) => void): void {
  const col = Math.floor(x / fieldCellPx);
  const row = Math.floor(y / fieldCellPx);
  const c0 = Math.max(0, col - radius);
  const c1 = Math.min(grid.cols - 1, col + radius);
  const r0 = Math.max(0, row - radius);
  const r1 = Math.min(grid.rows - 1, row + radius);
  for (let r = r0; r <= r1; r += 1) {
    for (let c = c0; c <= c1; c += 1) {
      visit(r * grid.cols + c, (c + 0.5) * fieldCellPx, (r + 0.5) * fieldCellPx);
    }
  }
}
