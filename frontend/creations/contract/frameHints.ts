import type { CreationView } from './CreationView';

/** The reach the canvas may skip a view by while out of sight; none for a view that must always be updated. */
export function cullReach(view: CreationView): number | undefined {
  const reach = view.reach;
  return reach !== undefined && Number.isFinite(reach) && reach >= 0 ? reach : undefined;
}

/** Whether a view's picture holds still; a view that does not say keeps moving. */
export function viewRests(view: CreationView): boolean {
  return view.resting?.() ?? false;
}

/** Whether a view's picture moves by itself without updates; a view that does not say needs them. */
export function viewAnimates(view: CreationView): boolean {
  return view.animates?.() ?? false;
}

/** Whether views drawn together need no update: each rests or moves by itself, and one at least moves. */
export function sharedAnimates(views: readonly CreationView[]): boolean {
  let animates = false;
  for (const view of views) {
    if (viewAnimates(view)) animates = true;
    else if (!viewRests(view)) return false;
  }
  return animates;
}

/** The reach of views drawn together, each shifted by up to `shift` px: none when any cannot be skipped. */
export function sharedReach(views: readonly CreationView[], shift = 0): number | undefined {
  let reach = 0;
  for (const view of views) {
    const own = cullReach(view);
    if (own === undefined) return undefined;
    reach = Math.max(reach, own);
  }
  return views.length > 0 ? reach + shift : undefined;
}
