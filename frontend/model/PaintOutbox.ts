import { paintMessage, type ClientMessage, type PaintEvent } from './sessionMessage';
import type { SessionSender } from './SessionTransport';

/** Messages sent at once at the start of a burst: the credit cap. */
const allowanceCap = 100;
/** Credit refilled per second, so a long stroke or an erase gesture stays within the server's rate. */
const refillPerSecond = 200;

/** Paint messages waiting to be sent, in order, let out by a refilling allowance. */
export class PaintOutbox {
  private messages: ClientMessage[] = [];
  private allowance = allowanceCap;
  private lastDrain: number | undefined;

  push(event: PaintEvent): void {
    this.messages.push(paintMessage(event));
  }

  clear(): void {
    this.messages = [];
  }

  /** Refills by the time since the last drain; sends while credit lasts. A refused send stays first for a later drain. */
  drain(now: number, link: SessionSender, named: boolean): void {
    const since = this.lastDrain === undefined ? 0 : Math.max(0, now - this.lastDrain);
    this.allowance = Math.min(allowanceCap, this.allowance + (since / 1000) * refillPerSecond);
    this.lastDrain = now;
    while (named && this.messages.length > 0 && this.allowance >= 1) {
      if (!link.send(this.messages[0]!)) break;
      this.messages.shift();
      this.allowance -= 1;
    }
  }
}
