import { isTimeZone } from './clock';
import type { GiftInscription, WorldEnvelope } from './WorldEnvelope';
import { WorkTimer } from './WorkTimer';
import type { StampNotes, WrittenNotes } from './writeWorld';

/** A world's notes beside its content: when and where it began, its id, a gift's inscription and the time worked on it. */
export class WorldNotes {
  createdAt: string | undefined;
  worldId: string | undefined;
  /** the IANA time zone the world began in */
  beganIn: string | undefined;
  inscription: GiftInscription | undefined;
  readonly work = new WorkTimer();

  envelope(): WorldEnvelope {
    return {
      ...(this.createdAt !== undefined ? { created: this.createdAt } : {}),
      ...(this.worldId !== undefined ? { id: this.worldId } : {}),
      ...(this.beganIn !== undefined ? { zone: this.beganIn } : {}),
      ...(this.inscription !== undefined ? { gift: this.inscription } : {}),
      worked: this.work.total,
    };
  }

  /** Takes a file's notes, or none for a fresh world. */
  take(notes?: WorldEnvelope): void {
    this.createdAt = notes?.created;
    this.worldId = notes?.id;
    this.beganIn = notes?.zone;
    this.inscription = notes?.gift;
    this.work.reset(notes?.worked ?? 0);
  }

  /** The notes a save writes; gives the world its creation notes on first use. */
  stamp(notes: StampNotes): WrittenNotes {
    this.createdAt ??= notes.now.toISOString();
    this.worldId ??= globalThis.crypto.randomUUID();
    if (this.beganIn === undefined && isTimeZone(notes.zone)) this.beganIn = notes.zone;
    return {
      engine: notes.engine,
      id: this.worldId,
      created: this.createdAt,
      saved: notes.now.toISOString(),
      ...(this.beganIn !== undefined ? { zone: this.beganIn } : {}),
      worked: this.work.total,
      ...(this.inscription ? { gift: this.inscription } : {}),
    };
  }
}
