import type { KindSounds } from '../creations/contract/KindManifest';
import { isLetterMaterial } from '../model/letterMaterials';
import type { MaterialId } from '../model/materialIds';
import type { Stroke } from '../model/Stroke';
import type { WorldId } from '../model/worldIds';
import { answerChime, arriveChime, savedChime, shimmerChime } from './chimes';
import { creationFigure } from './creationFigure';
import { letterFigure } from './letterFigure';
import { MusicLanes } from './MusicLanes';
import { soundKind } from './soundCatalogue';
import { reverbRoom, type SoundRoom } from './soundRoom';
import { SoundStarts } from './SoundStarts';
import { clampVolume, defaultVolume, volumeGain } from './volume';

/** Strokes shorter than this, px, make no birth sound. */
const shortStrokePx = 110;
/** A stroke of this length, px, sounds at full strength. */
const fullStrokePx = 700;
/** Birth sounds closer than this, ms, would blur into one. */
const creationGapMs = 900;
/** Creation sounds of this long ago, ms, still damp the next. */
const creationMemoryMs = 9000;
/** A birth sound waits this long after an answer chime, ms. */
const afterAnswerMs = 500;
const letterGapMs = 220;
const answerGapMs = 450;
const shimmerGapMs = 700;
/** One-shot figures start this far after the audio clock's now, s, so their first notes are not clipped. */
const startDelayS = 0.03;
const answerSpacingS = 0.12;
const variantCount = 60;
/** The master gain follows a new volume with this time constant, s: quick, but without a click. */
const volumeGlideS = 0.02;

export interface SoundEngineOptions {
  /** Makes the audio context; the platform's by default. */
  readonly createContext?: () => AudioContext;
  /** The page's monotonic clock, ms. */
  readonly now?: () => number;
  /** Uniform [0, 1): variants and the shimmer's choices. */
  readonly random?: () => number;
  /** Whether the page is hidden. */
  readonly hidden?: () => boolean;
  /** Each creation kind's level and figure, from the families; creations play silently without. */
  readonly kindSounds?: KindSounds;
  /** Where the music lanes note each sound stroke's start; the stroke views read the same. */
  readonly soundStarts?: SoundStarts;
}

function platformContext(): AudioContext {
  const Context = globalThis.AudioContext ?? (globalThis as { webkitAudioContext?: typeof AudioContext }).webkitAudioContext;
  if (!Context) throw new Error('no Web Audio');
  return new Context();
}

const ignore = (promise: Promise<unknown> | undefined) => void promise?.catch(() => undefined);

/** The program's one sound object: all of it synthesised, silent whenever audio fails. */
export class SoundEngine {
  private context: AudioContext | undefined;
  private out: DynamicsCompressorNode | undefined;
  private master: GainNode | undefined;
  private loudness = defaultVolume;
  private readonly rooms = new Map<WorldId, SoundRoom>();
  private music: MusicLanes | undefined;
  private worldPausedAt: number | null = null;
  private disposed = false;
  private readonly lastVariant = new Map<string, number>();
  private recent: number[] = [];
  private lastFormed = -Infinity;
  private lastAnswer = -Infinity;
  private turns = 0;
  private lastShimmer = -Infinity;
  private readonly createContext: () => AudioContext;
  private readonly now: () => number;
  private readonly random: () => number;
  private readonly hidden: () => boolean;
  private readonly kindSounds: KindSounds;
  private readonly soundStarts: SoundStarts;

  constructor(options: SoundEngineOptions = {}) {
    this.createContext = options.createContext ?? platformContext;
    this.now = options.now ?? (() => performance.now());
    this.random = options.random ?? Math.random;
    this.hidden = options.hidden ?? (() => globalThis.document?.visibilityState === 'hidden');
    this.kindSounds = options.kindSounds ?? {};
    this.soundStarts = options.soundStarts ?? new SoundStarts();
  }

  /** The audio context once made; for tests and the page's report. */
  get audio(): AudioContext | undefined {
    return this.context;
  }

  get volume(): number {
    return this.loudness;
  }

  /** The music lanes once the graph exists. */
  get lanes(): MusicLanes | undefined {
    return this.music;
  }

  unlock(): void {
    this.ready();
  }

  painting(world: WorldId, strokes: readonly Stroke[], active: Stroke | undefined, now: number): void {
    if (!this.music) return;
    if (this.worldPausedAt !== null) this.music.retain(world, strokes, active);
    else if (this.loudness > 0) this.music.update(world, strokes, active, now);
  }

  creation(world: WorldId, material: MaterialId, length: number, seed: number): void {
    if (soundKind(material) !== null) return;
    const now = this.now();
    const lastCreation = this.recent.at(-1) ?? -Infinity;
    if (!(length >= shortStrokePx) || now - lastCreation < creationGapMs || now - this.lastAnswer < afterAnswerMs) return;
    this.recent = this.recent.filter((t) => now - t < creationMemoryMs);
    const damp = 1 / (1 + 0.3 * this.recent.length);
    this.recent.push(now);
    const strength = Math.min(1, length / fullStrokePx) * damp;
    const v = this.variant(material);
    this.play(world, (ctx, room, start) => creationFigure(this.kindSounds, ctx, room, world, material, start, strength, seed, v));
  }

  formed(world: WorldId, material: MaterialId, confidence: number, seed: number): void {
    const now = this.now();
    if (now - this.lastFormed < letterGapMs) return;
    this.lastFormed = now;
    const v = this.variant(material);
    if (!isLetterMaterial(material)) return;
    this.play(world, (ctx, room, start) => letterFigure(ctx, room, world, material, start, confidence, seed, v));
  }

  answer(world: WorldId, count: number): void {
    const now = this.now();
    if (now - this.lastAnswer < answerGapMs) return;
    this.lastAnswer = now;
    const notes = Math.min(3, Math.floor(count));
    for (let n = 0; n < notes; n += 1) {
      const index = this.turns;
      this.turns += 1;
      this.play(world, (ctx, room, start) => answerChime(ctx, room, world, start + answerSpacingS * n, index));
    }
  }

  shimmer(world: WorldId): void {
    const now = this.now();
    if (now - this.lastShimmer < shimmerGapMs) return;
    this.lastShimmer = now;
    this.play(world, (ctx, room, start) => shimmerChime(ctx, room, world, start, 6, this.random));
  }

  arrive(world: WorldId): void {
    const v = this.variant('arrive');
    this.play(world, (ctx, room, start) => arriveChime(ctx, room, world, start, v));
  }

  saved(world: WorldId): void {
    const v = this.variant('saved');
    this.play(world, (ctx, room, start) => savedChime(ctx, room, world, start, v));
  }

  holdWorld(held: boolean): void {
    const now = this.now();
    if (held && this.worldPausedAt === null) {
      this.worldPausedAt = now;
      ignore(this.attempt(() => this.context?.suspend()));
    } else if (!held && this.worldPausedAt !== null) {
      this.music?.delay(now - this.worldPausedAt);
      this.worldPausedAt = null;
      if (!this.hidden()) this.resume();
    }
  }

  pause(): void {
    this.music?.stop();
    ignore(this.attempt(() => this.context?.suspend()));
  }

  resume(): void {
    if (this.context) this.ready();
  }

  setVolume(volume: number, start = false): void {
    this.loudness = clampVolume(volume);
    const context = this.context;
    const master = this.master;
    if (context && master) {
      this.attempt(() => {
        const t = context.currentTime;
        master.gain.cancelScheduledValues(t);
        if (this.loudness === 0) master.gain.setValueAtTime(0, t);
        else master.gain.setTargetAtTime(volumeGain(this.loudness), t, volumeGlideS);
      });
    }
    if (this.loudness === 0) this.pause();
    else if (start) this.ready();
    else this.resume();
  }

  destroy(): void {
    this.disposed = true;
    this.music?.stop();
    this.music = undefined;
    this.attempt(() => this.master?.disconnect());
    this.master = undefined;
    ignore(this.attempt(() => this.context?.close()));
    this.context = undefined;
    this.out = undefined;
    this.rooms.clear();
  }

  // The gate in front of every sound: the running context, or nothing.
  private ready(): AudioContext | undefined {
    if (this.disposed || this.loudness === 0 || this.worldPausedAt !== null) return undefined;
    return this.attempt(() => {
      if (!this.context) this.makeGraph();
      const context = this.context!;
      ignore(context.resume());
      return context;
    });
  }

  private makeGraph(): void {
    const context = this.createContext();
    try {
      const out = context.createDynamicsCompressor();
      out.threshold.value = -6;
      out.knee.value = 6;
      out.ratio.value = 12;
      out.attack.value = 0.003;
      out.release.value = 0.15;
      out.connect(context.destination);
      const master = context.createGain();
      master.gain.value = volumeGain(this.loudness);
      master.connect(out);
      this.music = new MusicLanes(context, master, this.soundStarts);
      this.context = context;
      this.out = out;
      this.master = master;
    } catch (error) {
      ignore(context.close());
      throw error;
    }
  }

  private play(world: WorldId, figure: (context: AudioContext, room: SoundRoom, start: number) => void): void {
    const context = this.ready();
    const master = this.master;
    if (!context || !master) return;
    this.attempt(() => {
      let room = this.rooms.get(world);
      if (!room) {
        room = reverbRoom(context, world, master);
        this.rooms.set(world, room);
      }
      figure(context, room, context.currentTime + startDelayS);
    });
  }

  private variant(key: string): number {
    const v = ((this.lastVariant.get(key) ?? -1) + 1 + Math.floor(this.random() * 4)) % variantCount;
    this.lastVariant.set(key, v);
    return v;
  }

  // Audio failures are swallowed and leave silence.
  private attempt<T>(action: () => T): T | undefined {
    try {
      return action();
    } catch {
      return undefined;
    }
  }
}

/** The canvas's sound engine. */
export function createSoundEngine(options?: SoundEngineOptions): SoundEngine {
  return new SoundEngine(options);
}
