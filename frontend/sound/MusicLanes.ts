import { isErased } from '../model/isErased';
import type { MaterialId } from '../model/materialIds';
import type { Stroke } from '../model/Stroke';
import type { WorldId } from '../model/worldIds';
import { drumVoice, instrumentVoice, isDrum, isInstrument } from './instruments';
import { soundKind, soundRecipe } from './soundCatalogue';
import type { SoundRoom } from './soundRoom';
import { SoundStarts } from './SoundStarts';
import { notesDue, soundNote, strokePhrase, type SoundNote, type SoundPhrase } from './strokePhrase';
import { bellVoice, glideVoice, pluckVoice } from './voices';
import { scaleFrequency } from './worldMusic';

/** At most this many sound strokes play at once. */
export const maxLanes = 8;
const busLevel = 0.65;
/** Notes are scheduled this far ahead of the audio clock, s: more than a slow frame. */
const lookAheadS = 0.08;
/** A late frame still plays notes due this long ago, s. */
const lookBackS = 0.04;
/** The gate closes over the lane's last this many seconds. */
const gateFadeS = 0.025;
/** Preview notes sound at most this often, ms of stroke time. */
const previewEveryMs = 125;
/** No preview within this of a phrase note, s, so the two do not clash. */
const previewClearS = 0.05;

interface MusicLane {
  stroke: Stroke;
  count: number;
  phrase: SoundPhrase;
  readonly bus: GainNode;
  readonly gate: GainNode;
  readonly room: SoundRoom;
  next: number;
  preview: number;
  startedAt: number;
}

/** Same material, seed, start and the very same points list. */
export function sameSoundStroke(a: Stroke | undefined, b: Stroke): boolean {
  return a !== undefined && a.material === b.material && a.seed === b.seed && a.startedAt === b.startedAt && a.points === b.points;
}

const isSound = (stroke: Stroke): boolean => soundKind(stroke.material) !== null && !isErased(stroke);

/** The sound strokes of the world, each looping its phrase through a lane of its own. */
export class MusicLanes {
  private world: WorldId | null = null;
  private readonly lanes = new Map<number, MusicLane>();
  private readonly finished = new Map<number, Stroke>();

  constructor(
    private readonly context: BaseAudioContext,
    private readonly output: AudioNode,
    /** Where each lane's stroke counts from, for the stroke views. */
    readonly starts: SoundStarts = new SoundStarts(),
  ) {}

  /** Stroke ids with a lane, oldest first. */
  get playing(): number[] {
    return [...this.lanes.keys()];
  }

  /** The bus gain of a stroke's lane. */
  busGain(id: number): number | undefined {
    return this.lanes.get(id)?.bus.gain.value;
  }

  update(world: WorldId, strokes: readonly Stroke[], active: Stroke | undefined, now: number): void {
    const byId = this.follow(world, strokes, active);
    for (const [id, lane] of this.lanes) {
      if (now - lane.startedAt < lane.phrase.duration * 1000) continue;
      const current = byId.get(id);
      if (current && sameSoundStroke(current, lane.stroke)) this.finished.set(id, current);
      this.remove(id, lane);
    }
    const live = active && isSound(active) && !this.finished.has(active.id) ? active : undefined;
    const committed = strokes.filter((s) => isSound(s) && s.id !== live?.id);
    const wanted = committed.slice(-(live ? maxLanes - 1 : maxLanes)).filter((s) => !this.finished.has(s.id));
    if (live) wanted.push(live);
    const wantedIds = new Set(wanted.map((s) => s.id));
    for (const [id, lane] of this.lanes) if (!wantedIds.has(id)) this.remove(id, lane);
    if (this.context.state !== 'running') return;

    for (const stroke of wanted) {
      let lane = this.lanes.get(stroke.id);
      if (lane && !sameSoundStroke(stroke, lane.stroke)) {
        this.remove(stroke.id, lane);
        lane = undefined;
      }
      lane ??= this.open(stroke, now);
      lane.stroke = stroke;
      const elapsed = Math.max(0, (now - lane.startedAt) / 1000);
      lane.bus.gain.value = busLevel / Math.sqrt(wanted.length);
      if (stroke.points.length !== lane.count) {
        lane.phrase = strokePhrase(stroke);
        lane.count = stroke.points.length;
      }
      const horizon = elapsed + lookAheadS;
      const due = notesDue(lane.phrase, Math.max(lane.next, elapsed - lookBackS), horizon);
      const at = this.context.currentTime;
      const point = stroke === live ? stroke.points.at(-1) : undefined;
      if (point && point.time - lane.preview >= previewEveryMs) {
        if (!due.some((d) => Math.abs(d.at - elapsed) <= previewClearS)) {
          this.play(world, stroke.material, soundNote(stroke, point), lane.room, at, stroke.seed);
        }
        lane.preview = point.time;
      }
      for (const d of due) this.play(world, stroke.material, d.note, lane.room, at + Math.max(0, d.at - elapsed), stroke.seed);
      lane.next = horizon;
    }
  }

  retain(world: WorldId, strokes: readonly Stroke[], active: Stroke | undefined): void {
    const byId = this.follow(world, strokes, active);
    for (const [id, lane] of this.lanes) {
      const stroke = byId.get(id);
      if (!stroke || isErased(stroke)) this.remove(id, lane);
    }
  }

  delay(ms: number): void {
    for (const lane of this.lanes.values()) {
      lane.startedAt += ms;
      this.starts.setSoundStart(lane.stroke, lane.startedAt);
    }
  }

  stop(): void {
    for (const [id, lane] of this.lanes) this.remove(id, lane);
    this.finished.clear();
  }

  play(world: WorldId, material: MaterialId, note: SoundNote, room: SoundRoom, when: number, seed: number): void {
    const recipe = soundRecipe(material);
    if (!recipe) return;
    const voice = recipe.voice;
    const hz = scaleFrequency(world, note.degree);
    const { duration, level, pan } = note;
    const ctx = this.context;
    if (isInstrument(voice)) instrumentVoice(ctx, room, voice, hz, when, duration, 0.75 * level, pan);
    else if (isDrum(voice)) drumVoice(ctx, room, voice, hz, when, duration, 0.75 * level, pan, seed + Math.round(note.bornAt));
    else if (voice === 'pure') glideVoice(ctx, room, hz, hz, when, duration, 0.65 * level, pan);
    else if (voice === 'pulse') glideVoice(ctx, room, 2 * hz, hz, when, duration, 0.65 * level, pan);
    else if (voice === 'hum') {
      glideVoice(ctx, room, hz, hz, when, duration, 0.45 * level, pan);
      glideVoice(ctx, room, 1.5 * hz, 1.5 * hz, when, duration, 0.2 * level, pan);
    } else if (voice === 'bell') bellVoice(ctx, room, hz, when, { level: 0.6 * level, decay: duration, bright: 0.6, pan });
    else if (voice === 'harp' || voice === 'wood' || voice === 'glass') {
      pluckVoice(ctx, room, hz, when, { kind: voice, level: 0.75 * level, decay: duration, pan });
    }
  }

  remove(id: number, lane: MusicLane): void {
    const t = this.context.currentTime;
    lane.bus.gain.cancelScheduledValues(t);
    lane.bus.gain.setValueAtTime(0, t);
    lane.bus.disconnect();
    lane.gate.disconnect();
    lane.room.wet.disconnect();
    this.lanes.delete(id);
  }

  // Follows a change of world, indexes the strokes and forgets finished ones that are gone or new.
  private follow(world: WorldId, strokes: readonly Stroke[], active: Stroke | undefined): Map<number, Stroke> {
    if (world !== this.world) {
      this.stop();
      this.world = world;
    }
    const byId = new Map<number, Stroke>();
    for (const stroke of strokes) byId.set(stroke.id, stroke);
    if (active) byId.set(active.id, active);
    for (const [id, stroke] of this.finished) {
      if (!sameSoundStroke(byId.get(id), stroke)) this.finished.delete(id);
    }
    return byId;
  }

  private open(stroke: Stroke, now: number): MusicLane {
    const ctx = this.context;
    const bus = ctx.createGain();
    bus.connect(this.output);
    const gate = ctx.createGain();
    gate.connect(bus);
    const wet = ctx.createGain();
    wet.gain.value = 0;
    const phrase = strokePhrase(stroke);
    const end = ctx.currentTime + phrase.duration;
    gate.gain.setValueAtTime(1, end - gateFadeS);
    gate.gain.linearRampToValueAtTime(0, end);
    this.starts.setSoundStart(stroke, now);
    const lane: MusicLane = {
      stroke,
      count: stroke.points.length,
      phrase,
      bus,
      gate,
      room: { dry: gate, wet },
      next: 0,
      preview: -Infinity,
      startedAt: now,
    };
    this.lanes.set(stroke.id, lane);
    return lane;
  }
}
