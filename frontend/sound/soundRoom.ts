import type { WorldId } from '../model/worldIds';
import { worldMusic } from './worldMusic';

/** Where voices send their signal: straight out, and into the reverb. */
export interface SoundRoom {
  readonly dry: AudioNode;
  readonly wet: AudioNode;
}

/** A decaying stereo noise burst of `seconds`; not seeded. */
export function roomImpulse(context: BaseAudioContext, seconds: number, random: () => number = Math.random): AudioBuffer {
  const frames = Math.max(1, Math.floor(context.sampleRate * seconds));
  const buffer = context.createBuffer(2, frames, context.sampleRate);
  for (let channel = 0; channel < 2; channel += 1) {
    const data = buffer.getChannelData(channel);
    for (let i = 0; i < frames; i += 1) data[i] = (2 * random() - 1) * (1 - i / frames) ** 3.2;
  }
  return buffer;
}

/** The world's reverb room feeding `output`. */
export function reverbRoom(context: BaseAudioContext, world: WorldId, output: AudioNode): SoundRoom {
  const dry = context.createGain();
  dry.gain.value = 0.85;
  dry.connect(output);
  const convolver = context.createConvolver();
  convolver.buffer = roomImpulse(context, worldMusic[world].room);
  convolver.connect(output);
  const wet = context.createGain();
  wet.gain.value = 0.55;
  wet.connect(convolver);
  return { dry, wet };
}

export function sendToRoom(node: AudioNode, room: SoundRoom, wet = 1): void {
  node.connect(room.dry);
  if (wet > 0) {
    const send = node.context.createGain();
    send.gain.value = wet;
    node.connect(send);
    send.connect(room.wet);
  }
}
