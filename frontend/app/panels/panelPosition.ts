import { isRecord } from '../../model/isRecord';
import { readSetting, writeSetting } from '../settings';

export interface PanelPosition {
  readonly x: number;
  readonly y: number;
}

export type PanelKind = 'edit' | 'properties';

export const panelPositionKeys: Readonly<Record<PanelKind, string>> = {
  edit: 'vorn.edit.position',
  properties: 'vorn.properties.position',
};

const fallbacks: Readonly<Record<PanelKind, PanelPosition>> = { edit: { x: 12, y: 40 }, properties: { x: 12, y: 140 } };

/** Both panels' width in a window of this width. */
export const panelWidth = (windowWidth: number): number => Math.min(216, windowWidth);

/** The stored corner of a panel, or its default when the stored value is not a pair of numbers. */
export function readPanelPosition(kind: PanelKind): PanelPosition {
  let value: unknown;
  try {
    value = JSON.parse(readSetting(panelPositionKeys[kind], ''));
  } catch {
    return fallbacks[kind];
  }
  if (!isRecord(value)) return fallbacks[kind];
  const { x, y } = value;
  // NaN and the infinities cannot come out of JSON, so "numbers" and "finite numbers" agree here.
  return typeof x === 'number' && Number.isFinite(x) && typeof y === 'number' && Number.isFinite(y) ? { x, y } : fallbacks[kind];
}

export function writePanelPosition(kind: PanelKind, position: PanelPosition): void {
  writeSetting(panelPositionKeys[kind], JSON.stringify({ x: position.x, y: position.y }));
}

/** The corner kept inside the window: the whole width and the top strip stay visible. */
export function clampPanelPosition(position: PanelPosition, windowWidth: number, windowHeight: number): PanelPosition {
  const clamp = (value: number, high: number) => Math.min(Math.max(value, 0), Math.max(0, high));
  return {
    x: clamp(position.x, windowWidth - panelWidth(windowWidth)),
    y: clamp(position.y, windowHeight - 28),
  };
}

const distance = (a: PanelPosition, b: PanelPosition) => Math.hypot(a.x - b.x, a.y - b.y);

/**
 * Where a panel shown at `current` goes when the window is resized, `placed` being where the
 * user put it. A panel that follows resizes (Properties) is kept inside from that place; the
 * Edit panel only moves back towards it, so that a window that is still growing to its size
 * when the panel is first shown does not keep it in a corner, while shrinking leaves it.
 */
export function resizedPanelPosition(current: PanelPosition, placed: PanelPosition, windowWidth: number, windowHeight: number, follows: boolean): PanelPosition {
  const inside = clampPanelPosition(placed, windowWidth, windowHeight);
  if (follows || distance(inside, placed) < distance(current, placed)) return inside;
  return current;
}
