// The shell's updater: check the signed manifest, download the package with
// progress, install it in place, then restart through the process service.

import { commands, type DownloadEvent, type UpdateMetadata } from './commands';
import { Channel, invoke } from './shell';

/** A newer version that the shell has found; `close` releases it. */
export class Update {
  readonly rid: number;
  readonly currentVersion: string;
  readonly version: string;
  readonly date: string | undefined;
  readonly body: string | undefined;
  readonly rawJson: Record<string, unknown>;
  private bytesRid: number | undefined;

  constructor(metadata: UpdateMetadata) {
    this.rid = metadata.rid;
    this.currentVersion = metadata.currentVersion;
    this.version = metadata.version;
    this.date = metadata.date;
    this.body = metadata.body;
    this.rawJson = metadata.rawJson;
  }

  /** Downloads the package, reporting every event; the package is kept for `install`. */
  async download(onEvent: (event: DownloadEvent) => void = () => {}): Promise<void> {
    const channel = new Channel<DownloadEvent>(onEvent, commands.updater.download);
    try {
      this.bytesRid = await invoke<number>(commands.updater.download, { onEvent: channel.ref, rid: this.rid });
    } finally {
      channel.close();
    }
  }

  /** Checks the package's signature and installs it in place of the running program. */
  async install(): Promise<void> {
    if (this.bytesRid === undefined) throw new Error('The update has not been downloaded');
    await invoke<null>(commands.updater.install, { updateRid: this.rid, bytesRid: this.bytesRid });
  }

  /** Releases the downloaded package, then the update; failures are ignored. */
  async close(): Promise<void> {
    if (this.bytesRid !== undefined) {
      await invoke<null>(commands.resources.close, { rid: this.bytesRid }).catch(() => {});
      this.bytesRid = undefined;
    }
    await invoke<null>(commands.resources.close, { rid: this.rid }).catch(() => {});
  }
}

/** A newer update, or null when the running version is current. */
export async function check(options: { timeout?: number } = {}): Promise<Update | null> {
  const args: Record<string, unknown> = {};
  if (options.timeout !== undefined) args.timeout = options.timeout;
  const metadata = await invoke<UpdateMetadata | null>(commands.updater.check, args);
  return metadata ? new Update(metadata) : null;
}
