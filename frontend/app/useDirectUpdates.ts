import { useEffect, useState } from 'react';
import { updatesManagedByStore } from '../platform/nativeCommands';
import { isDesktopShell } from '../platform/shell';

/** Whether the program updates itself directly: inside the desktop shell when no store manages its updates. */
export function useDirectUpdates(): boolean {
  const [direct, setDirect] = useState(false);
  useEffect(() => {
    if (!isDesktopShell()) return;
    let mounted = true;
    updatesManagedByStore().then(
      (managed) => mounted && setDirect(!managed),
      () => undefined,
    );
    return () => {
      mounted = false;
    };
  }, []);
  return direct;
}
