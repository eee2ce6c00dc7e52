// One gift synchronisation at a time: clean delivered copies, then receive new gifts.
// Asking during a run folds into one more pass of that run.

import type { GiftClient } from './GiftClient';
import type { GiftFiles } from './GiftFiles';
import { cleanOutgoing, receiveGifts, type NewGift } from './gifts';

export class GiftPoller {
  private running: Promise<void> | undefined;
  private again = false;

  constructor(
    private readonly client: GiftClient,
    private readonly files: GiftFiles,
    private readonly user: () => string | undefined,
    private readonly worldLabel: (world: string) => string,
    private readonly heard: (gifts: NewGift[], cleaned: number) => void,
  ) {}

  run(): Promise<void> {
    if (this.running) {
      this.again = true;
      return this.running;
    }
    this.running = this.passes().finally(() => {
      this.running = undefined;
    });
    return this.running;
  }

  private async passes(): Promise<void> {
    do {
      this.again = false;
      try {
        const user = this.user();
        const cleaned = user ? await cleanOutgoing(this.client, this.files, user) : 0;
        const found = await receiveGifts(this.client, this.files, this.worldLabel, user);
        if (found.length > 0 || cleaned > 0) this.heard(found, cleaned);
      } catch {
        // a failed pass is tried again at the next run
      }
    } while (this.again);
  }
}
