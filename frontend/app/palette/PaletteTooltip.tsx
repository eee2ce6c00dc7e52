import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { tooltipCentre } from './palettePlacement';

export interface Tooltip {
  readonly label: string;
  readonly x: number;
  /** from the window's bottom, px */
  readonly bottom: number;
}

/** The tooltip shown above a palette button, its handlers and a hide that closing trays use. */
export function usePaletteTooltip(suppressed: boolean) {
  const [tooltip, setTooltip] = useState<Tooltip | undefined>(undefined);

  useEffect(() => {
    const hide = () => setTooltip(undefined);
    window.addEventListener('resize', hide);
    return () => window.removeEventListener('resize', hide);
  }, []);

  const tooltipProps = (label: string) => {
    const show = (element: HTMLElement) => {
      if (suppressed) return;
      const box = element.getBoundingClientRect();
      setTooltip({ label, x: box.left + box.width / 2, bottom: window.innerHeight - box.top + 8 });
    };
    const hide = (related: EventTarget | null, element: HTMLElement) => {
      if (related instanceof Node && element.contains(related)) return;
      setTooltip(undefined);
    };
    return {
      onPointerEnter: (event: React.PointerEvent<HTMLElement>) => show(event.currentTarget),
      onFocus: (event: React.FocusEvent<HTMLElement>) => show(event.currentTarget),
      onPointerLeave: (event: React.PointerEvent<HTMLElement>) => hide(event.relatedTarget, event.currentTarget),
      onBlur: (event: React.FocusEvent<HTMLElement>) => hide(event.relatedTarget, event.currentTarget),
    };
  };

  return { tooltip, hideTooltip: () => setTooltip(undefined), tooltipProps };
}

/** A palette tooltip, kept inside the window. */
export function PaletteTooltip({ tooltip, windowWidth }: { tooltip: Tooltip; windowWidth: number }) {
  const ref = useRef<HTMLDivElement>(null);
  const [width, setWidth] = useState(0);
  useLayoutEffect(() => setWidth(ref.current?.offsetWidth ?? 0), [tooltip.label]);
  return (
    <div ref={ref} className="palette-tooltip" role="tooltip" style={{ left: tooltipCentre(tooltip.x, width, windowWidth) - width / 2, bottom: tooltip.bottom }}>
      {tooltip.label}
    </div>
  );
}
