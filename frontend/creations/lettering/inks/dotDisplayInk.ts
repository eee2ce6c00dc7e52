import { clamp } from '../../../model/clamp';
import { mixColour } from '../../drawing/mixColour';
import type { InkContext, InkStyle, LetterCell, Trace } from '../InkStyle';

/** The lit cells of a dot display and their spacing, px. */
export interface DisplayCells {
  readonly cells: readonly LetterCell[];
  readonly pitch: number;
}

/** Scan line speed, letter heights a second; it also travels a quarter height above and below. */
const scanSpeed = 0.4;
const scanSpan = 1.5;
const dripShare = 0.22;
const cellColour = 0x2f5bd8;
/** A cell's flash lasts this share of its cycle. */
const flashShare = 0.07;
/** At most this many cells flash, drip or burst a frame; the rest are skipped evenly. */
const mostLively = 150;

/**
 * The dot letter's cells while the clean letter is traced; on the hand stroke the
 * trace snapped to a grid of max(5, round(1.15 w)) px, each cell once, in trace order.
 */
export function displayCells(c: InkContext): DisplayCells {
  if (c.cells) return { cells: c.cells, pitch: c.pitch };
  const pitch = Math.max(5, Math.round(1.15 * c.w));
  return c.memo.keep('displayCells', c.trace, String(pitch), () => snapped(c.trace, pitch));
}

function snapped(trace: Trace, pitch: number): DisplayCells {
  const seen = new Set<string>();
  const cells: LetterCell[] = [];
  for (const dot of trace.dots) {
    const col = Math.round(dot.x / pitch);
    const row = Math.round(dot.y / pitch);
    const key = `${col},${row}`;
    if (seen.has(key)) continue;
    seen.add(key);
    cells.push({ x: col * pitch, y: row * pitch });
  }
  return { cells, pitch };
}

/** Lit square cells of a dot display, brightened by a scan line moving down; cells flash and drip. */
export const dotDisplayInk: InkStyle = {
  colour: 0x4a7cf0,
  moving: true,
  ink(c) {
    const { ink, letter, time } = c;
    const { cells, pitch } = displayCells(c);
    if (cells.length === 0) return;
    const side = 0.9 * pitch;
    const border = Math.max(1, 0.12 * pitch);
    const inner = side - 2 * border;
    const height = Math.max(letter.h, pitch);
    const scanY = letter.cy - 0.75 * height + ((scanSpeed * time) % scanSpan) * height;
    const band = 0.22 * height;
    for (const cell of cells) ink.rect(cell.x - side / 2, cell.y - side / 2, side, side);
    ink.fill({ color: 0x0b1a4a, alpha: 1 });
    // the cells away from the scan line share one fill; those it brightens get their own
    let plain = false;
    for (const cell of cells) {
      if (Math.abs(cell.y - scanY) >= band) {
        ink.rect(cell.x - inner / 2, cell.y - inner / 2, inner, inner);
        plain = true;
      }
    }
    if (plain) ink.fill({ color: cellColour, alpha: 1 });
    for (const cell of cells) {
      const k = clamp(1 - Math.abs(cell.y - scanY) / band);
      if (k > 0) ink.rect(cell.x - inner / 2, cell.y - inner / 2, inner, inner).fill({ color: mixColour(cellColour, 0x9ff0ff, k * k * (3 - 2 * k)), alpha: 1 });
    }
    const spot = 0.26 * inner;
    for (const cell of cells) ink.rect(cell.x - inner / 2 + border * 0.5, cell.y - inner / 2 + border * 0.5, spot, spot);
    ink.fill({ color: 0xe8fbff, alpha: 0.8 });
  },
  fx(c) {
    const { fx, time } = c;
    const { cells, pitch } = displayCells(c);
    const stride = Math.max(1, Math.ceil(cells.length / mostLively));
    for (let i = 0; i < cells.length; i += stride) {
      const cell = cells[i]!;
      const flash = time / (2.6 + 1.6 * c.rand(i, 1)) + c.rand(i, 2);
      const f = (flash - Math.floor(flash)) / flashShare;
      // a flash held still would read as a lit cell
      if (f < 1 && !c.reduced) fx.put('chip', cell.x, cell.y, 0.9 * pitch, 0.9 * pitch, 0.9 * (1 - f), 0xffffff, 0, true);
      if (c.rand(i, 3) < dripShare) {
        const drip = time / (1.6 + c.rand(i, 4)) + c.rand(i, 5);
        const q = drip - Math.floor(drip);
        const size = 0.3 * pitch * (1 - 0.4 * q);
        fx.put('chip', cell.x, cell.y + 0.3 * pitch + 2.2 * pitch * q, size, size, 0.85 * (1 - q), 0x6fa8ff, 0, true);
      }
      if (c.burst > 0.004) fx.put('glow', cell.x, cell.y, 2.4 * pitch, 2.4 * pitch, 0.55 * c.burst, 0x7fc0ff, 0, true);
    }
    if (c.live && c.head) {
      const at = c.cells ? cells[cells.length - 1] : { x: Math.round(c.head.x / pitch) * pitch, y: Math.round(c.head.y / pitch) * pitch };
      if (at) {
        const on = time * 3 - Math.floor(time * 3) < 0.5;
        fx.put('chip', at.x, at.y, pitch, pitch, on ? 0.95 : 0.25, 0xffffff, 0, true);
      }
    }
  },
};
