export interface Size {
  readonly width: number;
  readonly height: number;
}

export interface Placement {
  readonly left: number;
  readonly top: number;
}

/** Keeps a value at least `margin` inside 0 .. `limit` for something `extent` long; the low edge wins. */
const inside = (value: number, extent: number, limit: number, margin = 4) => Math.max(margin, Math.min(value, limit - extent - margin));

/** Where the menu opened at a point goes so that it stays 4 px inside every window edge. */
export function placeContextMenu(x: number, y: number, menu: Size, window: Size): Placement {
  return { left: inside(x, menu.width, window.width), top: inside(y, menu.height, window.height) };
}

export interface TriggerBox {
  readonly left: number;
  readonly right: number;
  readonly top: number;
}

/**
 * Where a submenu goes beside its trigger: on the right, or on the left when the right side
 * would come within 4 px of the window's right edge; moved up to keep its bottom 4 px above the window's.
 */
export function placeSubmenu(trigger: TriggerBox, menu: Size, window: Size): Placement {
  const left = trigger.right + menu.width > window.width - 4 ? trigger.left - menu.width : trigger.right;
  return { left, top: Math.max(4, Math.min(trigger.top, window.height - menu.height - 4)) };
}
