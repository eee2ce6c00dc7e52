import { useCallback, useEffect, useRef, useState } from 'react';

/** A short message to the user; only one is shown at a time. */
export interface Notice {
  /** one more for every notice */
  readonly id: number;
  /** already translated */
  readonly text: string;
  /** stays until replaced or cleared */
  readonly hold: boolean;
}

/** A notice not held is hidden this long after it appeared, ms: time to read a short sentence. */
export const noticeMs = 3500;

export function useNotices(): {
  notice: Notice | undefined;
  showNotice: (text: string, hold?: boolean) => void;
  clearNotice: () => void;
} {
  const [notice, setNotice] = useState<Notice | undefined>(undefined);
  const nextId = useRef(0);
  const showNotice = useCallback((text: string, hold = false) => {
    nextId.current += 1;
    setNotice({ id: nextId.current, text, hold });
  }, []);
  const clearNotice = useCallback(() => setNotice(undefined), []);
  useEffect(() => {
    if (!notice || notice.hold) return;
    const timer = window.setTimeout(() => setNotice((current) => (current?.id === notice.id ? undefined : current)), noticeMs);
    return () => window.clearTimeout(timer);
  }, [notice]);
  return { notice, showNotice, clearNotice };
}
