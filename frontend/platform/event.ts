// Listening to the shell's events over a channel.

import { commands, type ShellEventMessage } from './commands';
import { Channel, invoke } from './shell';

export type Unlisten = () => Promise<void>;

/** Listens to `event`; the answer stops listening (and may be called more than once). */
export async function listen<P>(event: string, handler: (message: ShellEventMessage<P>) => void): Promise<Unlisten> {
  const channel = new Channel<ShellEventMessage<P>>(handler, commands.event.listen);
  let eventId: number;
  try {
    eventId = await invoke<number>(commands.event.listen, { event, handler: channel.ref });
  } catch (error) {
    channel.close();
    throw error;
  }
  let listening = true;
  return async () => {
    if (!listening) return;
    listening = false;
    channel.close();
    await invoke<null>(commands.event.unlisten, { event, eventId });
  };
}

/** Emits an event from the page. */
export async function emit(event: string, payload: unknown = null): Promise<void> {
  await invoke<null>(commands.event.emit, { event, payload });
}
