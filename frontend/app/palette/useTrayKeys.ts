import { useEffect, type RefObject } from 'react';
import { configureTray } from './usePaletteTray';

/**
 * While a tray is open: Escape closes it before any other key handler sees the key, and the
 * focus goes to its search field, or to the configure tray's first checkbox.
 */
export function useTrayKeys(
  openTray: string | undefined,
  closeTray: (focusCategory?: string) => void,
  trayRef: RefObject<HTMLDivElement | null>,
  searchRef: RefObject<HTMLInputElement | null>,
): void {
  useEffect(() => {
    if (!openTray) return;
    const keyDown = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      event.stopPropagation();
      closeTray(openTray);
    };
    window.addEventListener('keydown', keyDown, true);
    return () => window.removeEventListener('keydown', keyDown, true);
  }, [openTray, closeTray]);

  useEffect(() => {
    if (!openTray) return;
    if (openTray === configureTray) trayRef.current?.querySelector<HTMLInputElement>('input[type="checkbox"]')?.focus();
    else searchRef.current?.focus();
  }, [openTray, trayRef, searchRef]);
}
