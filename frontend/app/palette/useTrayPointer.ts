import { useLayoutEffect, useState, type RefObject } from 'react';

/** Where the open tray's pointer sits: under the open category's button, from the panel's left, px. */
export function useTrayPointer(
  openTray: string | undefined,
  buttons: RefObject<ReadonlyMap<string, HTMLButtonElement>>,
  panelRef: RefObject<HTMLDivElement | null>,
  trayRef: RefObject<HTMLDivElement | null>,
): number {
  const [pointerX, setPointerX] = useState(20);
  useLayoutEffect(() => {
    if (!openTray) return;
    const measure = () => {
      const panel = panelRef.current?.getBoundingClientRect();
      const button = buttons.current.get(openTray)?.getBoundingClientRect();
      if (panel && button) setPointerX(button.left + button.width / 2 - panel.left);
    };
    measure();
    const watch = new ResizeObserver(measure);
    if (panelRef.current) watch.observe(panelRef.current);
    if (trayRef.current) watch.observe(trayRef.current);
    window.addEventListener('resize', measure);
    return () => {
      watch.disconnect();
      window.removeEventListener('resize', measure);
    };
  }, [openTray, buttons, panelRef, trayRef]);
  return pointerX;
}
