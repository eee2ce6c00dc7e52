import { useCallback, useLayoutEffect, useState, type RefObject } from 'react';
import { clearOfArrows, stripOverflow, stripPage, type StripOverflow } from './stripOverflow';

/**
 * Follows which ends of the palette strip hide categories, through scrolls, resizes and
 * changes of its buttons; answers them with a `page` that scrolls one strip width towards
 * an end. A vertical wheel over an overflowing strip scrolls it sideways.
 */
export function useStripOverflow(stripRef: RefObject<HTMLDivElement | null>, content: unknown) {
  const [overflow, setOverflow] = useState<StripOverflow>({ before: false, after: false });

  useLayoutEffect(() => {
    const strip = stripRef.current;
    if (!strip) return;
    const measure = () => {
      const next = stripOverflow(strip.scrollLeft, strip.scrollWidth, strip.clientWidth);
      setOverflow((now) => (now.before === next.before && now.after === next.after ? now : next));
    };
    const wheel = (event: WheelEvent) => {
      if (event.deltaX !== 0 || event.deltaY === 0 || strip.scrollWidth <= strip.clientWidth) return;
      strip.scrollLeft += event.deltaY;
    };
    // Focus scrolls a button into view but may leave it under an arrow.
    const clear = (button: Element) => {
      const box = button.getBoundingClientRect();
      const edge = strip.getBoundingClientRect();
      const here = stripOverflow(strip.scrollLeft, strip.scrollWidth, strip.clientWidth);
      const by = clearOfArrows(box.left - edge.left, box.right - edge.left, strip.clientWidth, here);
      if (by !== 0) strip.scrollLeft += by;
    };
    const focused = (event: FocusEvent) => {
      if (!(event.target instanceof Element)) return;
      const button = event.target;
      clear(button);
      requestAnimationFrame(() => clear(button));
    };
    measure();
    strip.addEventListener('focusin', focused);
    const watch = typeof ResizeObserver === 'undefined' ? undefined : new ResizeObserver(measure);
    watch?.observe(strip);
    strip.addEventListener('scroll', measure, { passive: true });
    strip.addEventListener('wheel', wheel, { passive: true });
    window.addEventListener('resize', measure);
    return () => {
      watch?.disconnect();
      strip.removeEventListener('scroll', measure);
      strip.removeEventListener('wheel', wheel);
      strip.removeEventListener('focusin', focused);
      window.removeEventListener('resize', measure);
    };
  }, [stripRef, content]);

  const page = useCallback(
    (direction: -1 | 1) => {
      const strip = stripRef.current;
      if (!strip) return;
      const still = window.matchMedia?.('(prefers-reduced-motion: reduce)').matches ?? false;
      strip.scrollBy({ left: direction * stripPage(strip.clientWidth), behavior: still ? 'auto' : 'smooth' });
    },
    [stripRef],
  );

  return { overflow, page };
}
