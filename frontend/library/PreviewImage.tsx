import { useEffect, useRef, useState } from 'react';
import { previewUrl } from './LibraryCatalog';

/** How near the visible area a preview starts loading, px. */
const loadMarginPx = 160;

export interface PreviewImageProps {
  /** the record's preview file name; none shows the empty box */
  readonly file?: string;
  /** changes when the preview may have changed (the file's modification time) */
  readonly version?: number;
  readonly className?: string;
}

/** A world's catalogue preview, loaded once its box comes near the visible area. */
export function PreviewImage({ file, version, className }: PreviewImageProps) {
  const box = useRef<HTMLDivElement>(null);
  const shown = useRef<string | undefined>(undefined);
  const [near, setNear] = useState(false);
  const [url, setUrl] = useState<string | undefined>(undefined);

  useEffect(() => {
    const element = box.current;
    if (!element || near) return;
    if (typeof IntersectionObserver === 'undefined') {
      setNear(true);
      return;
    }
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((entry) => entry.isIntersecting)) setNear(true);
      },
      { rootMargin: `${loadMarginPx}px` },
    );
    observer.observe(element);
    return () => observer.disconnect();
  }, [near]);

  useEffect(() => {
    if (!near) return;
    let live = true;
    const show = (next: string | undefined) => {
      if (shown.current) URL.revokeObjectURL(shown.current);
      shown.current = next;
      setUrl(next);
    };
    if (file === undefined) show(undefined);
    else
      void previewUrl(file).then((next) => {
        if (live) show(next);
        else if (next) URL.revokeObjectURL(next);
      });
    return () => {
      live = false;
    };
  }, [near, file, version]);

  useEffect(
    () => () => {
      if (shown.current) URL.revokeObjectURL(shown.current);
      shown.current = undefined;
    },
    [],
  );

  return (
    <div ref={box} className={className} aria-hidden="true">
      {url && <img src={url} alt="" draggable={false} style={{ display: 'block', width: '100%', height: '100%', objectFit: 'cover' }} />}
    </div>
  );
}
