import { inspectApp as inspectCommand } from '../platform/nativeCommands';
import { isDesktopShell } from '../platform/shell';

/** Opens the web inspector of this window: false outside the desktop shell or when the command fails. */
export async function inspectApp(): Promise<boolean> {
  if (!isDesktopShell()) return false;
  try {
    await inspectCommand();
    return true;
  } catch {
    return false;
  }
}
